/*
 * Checks the health rules of damageable objects and the tracker that adds up the tower's damage. A
 * dummy counts deaths, hurts and handler calls while tests change its health through Hit or
 * SetHealth and watch the bar beside it. The tracker test registers shooters, whose damage grows
 * with time, and mines, which count once, and compares the sums with totals worked out by hand.
 */
#include "game/defence/Damageable.h"
#include "game/defence/TowerDPS.h"
#include "game/ui/HealthBar.h"

#include "engine/core/Log.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using TestSupport::QuietSettings;

// Die only counts, so the object stays active after a death and a test can make it die again.
class Dummy final : public Damageable {
public:
    int deaths = 0;
    int setHealthCalls = 0;
    int hurts = 0;
    void Awake() override {
        onSetHealth.push_back([this] { ++setHealthCalls; });
        OnHurt.Add(*this, 0, [this] { ++hurts; });
    }
    void Die() override { ++deaths; }
};

struct Fixture {
    Engine::Runtime runtime{QuietSettings()};
    Engine::GameObject& object = runtime.CreateGameObject("dummy");
    Dummy& dummy = object.AddComponent<Dummy>();
    HealthBar& bar = object.AddComponent<HealthBar>();
    Fixture() {
        dummy.healthBar = &bar;
        dummy.ResetHealth();  // baseMaxHealth 10
    }
};

// The health and damage going in, then what Hit returns, the damage it leaves over, and the state
// after it.
struct HitCase {
    int32_t health, damage;
    bool landed;
    int32_t remaining, healthAfter, deaths, hurts;
};

TEST(Damageable, HitsReportTheDamageLeftOverAndKillOnce) {
    const HitCase cases[] = {
        {10, 30, true, 20, 0, 1, 0},  // a death is no hurt
        {10, 5, true, 0, 5, 0, 1},
        {10, 10, true, 0, 0, 1, 0},
        {0, 7, false, 7, 0, 0, 0},  // the dead absorb nothing and do not die again
        {10, INT_MAX, true, INT_MAX - 10, 0, 1, 0},
        {10, 0, true, 0, 10, 0, 0},  // nothing taken, nothing to show
    };
    for (const auto& c : cases) {
        Fixture f;
        f.dummy.SetHealth(c.health);
        // Setting the starting health can itself count as a death or a hurt, for example at 0, so
        // the counters are cleared before the hit.
        f.dummy.deaths = 0;
        f.dummy.hurts = 0;
        // A value no case expects, so a Hit that did not write its result would fail.
        int32_t remaining = -1;
        EXPECT_EQ(f.dummy.Hit(c.damage, remaining), c.landed) << c.health << " hit by " << c.damage;
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_EQ(f.dummy.Health(), c.healthAfter);
        EXPECT_EQ(f.dummy.deaths, c.deaths);
        EXPECT_EQ(f.dummy.hurts, c.hurts);
    }
}

TEST(Damageable, SetHealthClampsShowsTheBarOnChangesAndDiesAtZeroEveryTime) {
    Fixture f;
    f.dummy.SetHealth(50);
    EXPECT_EQ(f.dummy.Health(), 10);
    EXPECT_FALSE(f.bar.Visible()) << "unchanged health leaves the bar alone";
    // The one call is SetHealth(50); the fixture's ResetHealth is not counted.
    EXPECT_EQ(f.dummy.setHealthCalls, 1) << "but the handlers still run";

    f.dummy.SetHealth(4);
    EXPECT_EQ(f.dummy.hurts, 1) << "lowered and alive";
    f.dummy.SetHealth(6);
    EXPECT_EQ(f.dummy.hurts, 1) << "healing hurts nobody";
    f.dummy.SetHealth(4);
    EXPECT_FLOAT_EQ(f.bar.Percent(), 0.4f);
    EXPECT_TRUE(f.bar.Visible());
    // Two frames past 4 s, counted from the last change.
    TestSupport::RunFrames(f.runtime, 4 * 60 + 2);
    EXPECT_FALSE(f.bar.Visible()) << "shown for 4 seconds";

    f.dummy.SetHealth(-3);
    EXPECT_EQ(f.dummy.Health(), 0);
    // Unlike Hit, which ignores the dead, SetHealth raises death again at 0.
    f.dummy.SetHealth(0);
    EXPECT_EQ(f.dummy.deaths, 2);
}

TEST(Damageable, ActivationRestoresFullHealth) {
    Fixture f;
    f.dummy.SetHealth(3);
    f.object.SetActive(false);
    // Changed while inactive, so activation must read the maximum anew: 25, not the earlier 10.
    f.dummy.baseMaxHealth = 25;
    f.object.SetActive(true);
    EXPECT_EQ(f.dummy.Health(), 25);
}

class Shooterish final : public Engine::Component, public IDPSObject {
public:
    float dps = 10.0f;
    float GetDPS() override { return dps; }
};

class Mine final : public IDamageObject {
public:
    int32_t GetDamage() override { return 200; }
};

TEST(TowerDPS, SumsRoundedShooterDamageAndOneOffDamage) {
    Engine::Runtime runtime{QuietSettings()};
    Engine::LogCapture log{runtime};
    auto& tracker = runtime.Assets().Create<TowerDPS>("Managers/TowerDPS");
    EXPECT_EQ(tracker.CalculateDamage(40), 0);

    std::vector<Shooterish*> soldiers;
    for (int i = 0; i < 3; ++i) {
        soldiers.push_back(&runtime.CreateGameObject("soldier").AddComponent<Shooterish>());
        tracker.Register(*soldiers.back());
    }
    // A second registration adds nothing: the list stays at 4 shooters.
    tracker.Register(*soldiers[0]);
    auto& turret = runtime.CreateGameObject("turret").AddComponent<Shooterish>();
    turret.dps = 20.0f * 1.2f;
    tracker.Register(turret);
    Mine a, b;
    tracker.Register(a);
    tracker.Register(b);
    EXPECT_EQ(tracker.dpsObjects.size(), 4u);
    EXPECT_EQ(tracker.CalculateDamage(40), 3 * 400 + 960 + 400);
    // Over 1 s the shooters give 3 x 10 + 24, while the two mines still count 2 x 200, since they
    // do not scale with time.
    EXPECT_EQ(tracker.CalculateDamage(1), 30 + 24 + 400);

    log.Clear();
    Shooterish& stranger = runtime.CreateGameObject("stranger").AddComponent<Shooterish>();
    tracker.Unregister(stranger);
    EXPECT_TRUE(log.Lines().empty());
    tracker.Unregister(*soldiers[1]);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Unregister: soldier"));

    // Drops the one-off damage as well as the shooters, or 400 would remain.
    tracker.Reset();
    EXPECT_EQ(tracker.CalculateDamage(40), 0);
}

}  // namespace
