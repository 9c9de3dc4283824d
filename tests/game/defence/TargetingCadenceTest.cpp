// How often a shooter looks for zombies: at once when it starts, then once per period, a period
// drawn for each run between 1.5 and 2 seconds. A zombie that comes within range between two looks
// is found at the next one.

#include "game/defence/Soldier.h"
#include "game/defence/SoldierSet.h"

#include "game/defence/DefenceDoubles.h"
#include "game/enemies/BattleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using EnemiesTest::Battle;

constexpr float kFrame = TestSupport::kFrame;

struct Lookout : Battle {
    SoldierSet& soldiers = assets.Create<SoldierSet>("Sets/Soldiers");
    Soldier* soldier = nullptr;

    explicit Lookout(uint64_t seed) {
        Engine::GameObject& object = runtime.CreateGameObject("Soldier");
        object.SetActive(false);
        object.AddComponent<DefenceDoubles::RecordingGun>();
        soldier = &object.AddComponent<Soldier>();
        soldier->range = 10.0f;
        soldier->waveState = &waveState;
        soldier->targetableZombieSet = &zombieSet;
        soldier->towerDPS = &towerDPS;
        soldier->soldierSet = &soldiers;
        object.SetActive(true);
        Zombie& zombie = Spawn(1, {0.0f, 0.0f, 20.0f});
        zombie.Stop();
        Run(0.1f);
        runtime.GetRandom().Seed(seed);
    }
    double Now() { return runtime.GetTime().TimeSinceStart(); }
};

// Seconds from the start of targeting to the lock, when the soldier steps within range of a
// standing zombie `enterAfter` seconds after it began to look.
double LockAfter(uint64_t seed, double enterAfter) {
    Lookout f{seed};
    const double start = f.Now();
    f.soldier->StartTargeting();
    EXPECT_EQ(f.soldier->Target(), nullptr) << "nothing within range at the first look";
    bool entered = false;
    for (int frame = 0; frame < 60 * 10 && !f.soldier->Target(); ++frame) {
        if (!entered && f.Now() - start >= enterAfter) {
            f.soldier->GetTransform().SetPosition({0.0f, 0.0f, 15.0f});  // 5 from the zombie
            entered = true;
        }
        f.runtime.Frame(kFrame);
    }
    EXPECT_NE(f.soldier->Target(), nullptr) << "seed " << seed;
    return f.Now() - start;
}

TEST(TargetingCadence, AZombieComingWithinRangeIsFoundAtTheNextLookOfAPeriodDrawnOncePerRun) {
    std::set<long> periods;
    for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const double period = LockAfter(seed, 0.1);
        EXPECT_GE(period, 1.5) << "seed " << seed << ": not found before the next look";
        EXPECT_LE(period, 2.0 + 2 * kFrame) << "seed " << seed;
        // Stepping in just after that look: found one period later, at the run's second look.
        const double second = LockAfter(seed, period + 0.1);
        EXPECT_NEAR(second, 2.0 * period, 2.5 * kFrame) << "seed " << seed << ": the same period again";
        periods.insert(std::lround(period / kFrame));
    }
    EXPECT_GT(periods.size(), 1u) << "the period is drawn, not fixed";
}

}  // namespace
