/*
 * Checks how soldiers and turrets choose a target, turn to it, fire at their rate and react when
 * it dies, and what they add to the damage estimate. A shooter is either targeting, which is
 * looking for a target, or shooting at the one it has. When the target dies it stops shooting and
 * goes back to targeting if the wave is still running. The fixture shares variables, sets and
 * upgrades among its shooters, and tests change them to steer a shooter already made. Misuse is
 * reported as a logged error and leaves the state as it was, so tests count those messages.
 */
#include "game/defence/Shooter.h"
#include "game/defence/Soldier.h"
#include "game/defence/SoldierSet.h"
#include "game/defence/TowerDPS.h"
#include "game/defence/Turret.h"
#include "game/enemies/ZombieSet.h"

#include "game/defence/DefenceDoubles.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace DefenceDoubles;
using Engine::LogLevel;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;
using WaveState = WaveController::WaveState;

// Kills its target with every shot, inside the shot.
class KillingGun final : public Gun {
public:
    int shots = 0;
    // Does not call the base class, so no bullet flies. The target's death is handled before this
    // returns, while the shooter is still in the middle of its own shot.
    void Shoot(Damageable& target) override {
        ++shots;
        target.Hit(1'000'000);
    }
};

// The runtime comes first because the other members are made from it.
struct ShooterFixture {
    Engine::Runtime runtime{QuietSettings()};
    Engine::LogCapture log{runtime};
    Upgrades upgrades{runtime};
    Tolvane::Core::FloatVariable& speedUp = runtime.Assets().Create<Tolvane::Core::FloatVariable>("Variables/SpeedUp");
    Tolvane::Core::FloatVariable& boost = runtime.Assets().Create<Tolvane::Core::FloatVariable>("Variables/Boost");
    WaveStateVariable& waveState = runtime.Assets().Create<WaveStateVariable>("Variables/WaveState");
    ZombieSet& zombies = runtime.Assets().Create<ZombieSet>("Sets/Zombies");
    SoldierSet& soldiers = runtime.Assets().Create<SoldierSet>("Sets/Soldiers");
    TowerDPS& towerDPS = runtime.Assets().Create<TowerDPS>("Managers/TowerDPS");

    // Both multipliers divide the cooldown, so 1 is neutral.
    ShooterFixture() {
        speedUp.SetInitialValue(1.0f);
        boost.SetInitialValue(1.0f);
    }

    // Sets what soldiers and turrets have in common. Fields of one kind, such as a turret's
    // damageUpgrade, are left to the test.
    void Wire(Shooter& shooter) {
        shooter.shootFrequencyMultiplier = &speedUp;
        shooter.boostMultiplier = &boost;
        shooter.waveState = &waveState;
        shooter.targetableZombieSet = &zombies;
        shooter.fireRateUpgrade = &upgrades.fireRate;
        shooter.towerDPS = &towerDPS;
    }

    // A shooter of type S with a gun of type G, woken after its values are set.
    template <class S, class G = RecordingGun>
    S& Make(glm::vec3 position = {0, 0, 0}) {
        Engine::GameObject& object = runtime.CreateGameObject("shooter");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<G>();
        S& shooter = object.AddComponent<S>();
        Wire(shooter);
        // Only soldiers have this field. Discarding the line at compile time for other types lets
        // a Turret go through the same function.
        if constexpr (std::is_base_of_v<Soldier, S>) shooter.soldierSet = &soldiers;
        object.SetActive(true);
        return shooter;
    }
    // Only for shooters made with a RecordingGun. For another gun the cast gives null and must not
    // be dereferenced.
    RecordingGun& GunOf(Shooter& shooter) { return *dynamic_cast<RecordingGun*>(shooter.GetGun()); }
    // Counts since the fixture was made. Nothing clears the log between steps, so later checks in
    // a test expect running totals.
    size_t Errors(std::string_view message) const { return log.Count(LogLevel::Error, message); }
};

TEST(Shooter, PicksTheNearestWalkerWithinRangeAndTheEarlierOneOnATie) {
    Engine::Runtime runtime{QuietSettings()};
    struct Case {
        std::vector<float> distances;
        int chosen;  // index, -1 for none
    };
    // In {30, 24, 24.5} the first walker is out of range and 24 beats 24.5, so index 1 is chosen.
    const Case cases[] = {
        {{12, 10}, 1},
        {{10, 10}, 0},
        {{25.5f}, -1},
        {{25.0f}, 0},  // "not more than" the range
        {{30, 24, 24.5f}, 1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        // Walkers of earlier cases stay in the runtime but not in this list, so the search can
        // choose only from the current case.
        std::vector<Walker*> walkers;
        for (size_t i = 0; i < c.distances.size(); ++i) {
            // Spread around the shooter: the 3D distance counts, not the direction.
            const float angle = static_cast<float>(i) * 1.3f;
            // Sine and cosine of the same angle put the walker at exactly the given distance, each
            // in another direction.
            walkers.push_back(&MakeWalker(runtime, {c.distances[i] * std::sin(angle), 0, c.distances[i] * std::cos(angle)}, 10));
        }
        Walker* found = Shooter::NearestWithin(walkers, glm::vec3{0.0f}, 25.0f);
        EXPECT_EQ(found, c.chosen < 0 ? nullptr : walkers[static_cast<size_t>(c.chosen)]) << c.distances.size();
    }
}

TEST(Shooter, CooldownFollowsTheFireRateLevelAndBothMultipliers) {
    struct Case {
        int32_t level, limit;
        float speedUp, boost, period, cooldown;
    };
    // The expected cooldown is period / ((1 + 3 x level / limit) x speedUp x boost). For level 5
    // of 10 with boost 2 that is 0.5 / (2.5 x 2) = 0.1. At the last level the first factor is 4,
    // which gives 0.125. A limit of 0 must not be divided by.
    const Case cases[] = {
        {0, 10, 1, 1, 0.5f, 0.5f},
        {5, 10, 1, 2, 0.5f, 0.1f},
        {10, 10, 1, 1, 0.5f, 0.125f},  // the last level: a quarter
        {0, 10, 2, 1, 0.5f, 0.25f},
        {3, 0, 1, 1, 0.5f, 0.5f},      // no levels to climb: the base period
    };
    for (const Case& c : cases) {
        ShooterFixture f;
        Soldier& soldier = f.Make<Soldier>();
        // Changed after the soldier was made: Cooldown reads the level and the multipliers when it
        // is asked.
        f.upgrades.Record().FireRateLevel = c.level;
        f.upgrades.fireRate.limit = c.limit;
        f.speedUp.SetValue(c.speedUp);
        f.boost.SetValue(c.boost);
        soldier.shootPeriod = c.period;
        EXPECT_NEAR(soldier.Cooldown(), c.cooldown, 1e-6f) << c.level << "/" << c.limit;
    }
}

TEST(Shooter, DamagePerShotIsFixedAtCreationWhileTheRateFollowsTheUpgrade) {
    ShooterFixture f;
    Soldier& soldier = f.Make<Soldier>();  // dps 10, shootPeriod 0.5
    Walker& walker = MakeWalker(f.runtime, {0, 0, 5}, 1000);
    soldier.SetTarget(walker);
    soldier.StartShooting();
    RunFrames(f.runtime, 120);
    RecordingGun& gun = f.GunOf(soldier);
    ASSERT_GE(gun.shots.size(), 4u);
    // 10 dps x 0.5 s gives 5 for each shot.
    for (const auto& shot : gun.shots) EXPECT_EQ(shot.damage, 5);
    EXPECT_NEAR(gun.shots[2].time - gun.shots[1].time, 0.5, 1.5 * TestSupport::kFrame);

    f.upgrades.Record().FireRateLevel = 3;  // 1 + 3 x 3 / 9 = 2: half the cooldown
    f.upgrades.fireRate.limit = 9;
    // Starts the list afresh, so that the indices below count shots under the new level only.
    gun.shots.clear();
    RunFrames(f.runtime, 120);
    ASSERT_GE(gun.shots.size(), 7u);
    // The rate doubles while a shot keeps its 5, so the upgrade raises the real damage per second
    // from 10 to 20.
    for (const auto& shot : gun.shots) EXPECT_EQ(shot.damage, 5) << "still the damage of its creation";
    // Taken a few shots in, clear of any wait that began at the old rate.
    EXPECT_NEAR(gun.shots[3].time - gun.shots[2].time, 0.25, 1.5 * TestSupport::kFrame);
}

TEST(Shooter, FaceTestAllowsTenDegreesAndTheTurretTwenty) {
    struct Case {
        float degrees;
        bool soldier, turret;
    };
    const Case cases[] = {{0, true, true}, {9.9f, true, true}, {10.1f, false, true}, {15, false, true},
                          {19.9f, false, true}, {20.1f, false, false}, {180, false, false}};
    for (const Case& c : cases) {
        const float r = glm::radians(c.degrees);
        // Turned from straight ahead (+z) by the case's angle. The height of 3 would widen the
        // true 3D angle, so the test fails if height is counted.
        const glm::vec3 to{std::sin(r) * 5.0f, 3.0f, std::cos(r) * 5.0f};  // height does not count
        EXPECT_EQ(Shooter::FacesWithin({0, 0, 1}, to, 10.0f), c.soldier) << c.degrees;
        EXPECT_EQ(Shooter::FacesWithin({0, 0, 1}, to, Turret::kFaceLimitDegrees), c.turret) << c.degrees;
    }
    // With no horizontal offset there is no direction to compare, and the shooter counts as facing
    // rather than being kept from firing.
    EXPECT_TRUE(Shooter::FacesWithin({0, 0, 1}, {0, 5, 0}, 10.0f)) << "straight above: too short to tell";
}

TEST(Shooter, ASoldierTurnedAwayFiresOnlyOnceItFacesItsTarget) {
    ShooterFixture f;
    Soldier& soldier = f.Make<Soldier>();
    // Outside the soldier's ten degrees, so it has to turn before its first shot.
    const float r = glm::radians(15.0f);
    Walker& walker = MakeWalker(f.runtime, {std::sin(r) * 10.0f, 0, std::cos(r) * 10.0f}, 1000);
    soldier.SetTarget(walker);
    soldier.StartShooting();
    EXPECT_TRUE(f.GunOf(soldier).shots.empty());
    // Stops at the first shot, so the angle measured below is the one it fired at.
    ASSERT_TRUE(TestSupport::RunUntil(f.runtime, [&] { return !f.GunOf(soldier).shots.empty(); }, 2.0f));
    const glm::vec3 forward = soldier.GetTransform().Forward();
    // The soldier stands at the origin, so the walker's position is also the direction to it. The
    // forward vector is flattened, as the face test ignores height.
    const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(glm::vec3{forward.x, 0, forward.z}),
                                                        glm::normalize(walker.GetTransform().Position()))));
    EXPECT_LE(angle, 10.0f);
    // Two degrees of room for what the soldier turns in the frame that brings it under the limit.
    EXPECT_GT(angle, 8.0f) << "it fires as soon as it may, not once fully turned";
}

TEST(Shooter, ATurretHeadFifteenDegreesOffFiresAtOnce) {
    ShooterFixture f;
    Turret& turret = f.Make<Turret>();
    const float r = glm::radians(15.0f);
    Walker& walker = MakeWalker(f.runtime, {std::sin(r) * 10.0f, 0, std::cos(r) * 10.0f}, 1000);
    turret.SetTarget(walker);
    turret.StartShooting();
    // No frame has run: fifteen degrees is within the turret's twenty, so the first shot is fired
    // inside StartShooting.
    EXPECT_EQ(f.GunOf(turret).shots.size(), 1u);
}

TEST(Shooter, MisuseIsReportedAndChangesNothing) {
    ShooterFixture f;
    Soldier& soldier = f.Make<Soldier>();
    // Stopping what was never started logs an error and does nothing else.
    soldier.StopShooting();
    EXPECT_EQ(f.Errors("Was not shooting!"), 1u);
    soldier.StopTargeting();
    EXPECT_EQ(f.Errors("Was not targeting!"), 1u);
    soldier.StartShooting();
    EXPECT_EQ(f.Errors("Does not have a target!"), 1u);
    // Without a target the request is refused outright, not kept for later.
    EXPECT_FALSE(soldier.Shooting());
    soldier.RemoveTarget();
    soldier.Shoot();
    // RemoveTarget and Shoot each report the same message, hence two.
    EXPECT_EQ(f.Errors("There is no target!"), 2u);
    EXPECT_TRUE(f.GunOf(soldier).shots.empty());

    soldier.StartTargeting();
    // The second call must not start a second routine, which the single StopTargeting below would
    // leave running.
    soldier.StartTargeting();
    EXPECT_EQ(f.Errors("Already targeting!"), 1u);
    EXPECT_TRUE(soldier.Targeting());
    soldier.StopTargeting();
    EXPECT_FALSE(soldier.Targeting());
    EXPECT_EQ(f.Errors("Was not targeting!"), 1u) << "one routine ran, and it stopped";

    Walker& first = MakeWalker(f.runtime, {0, 0, 5}, 10);
    Walker& second = MakeWalker(f.runtime, {0, 0, 6}, 10);
    soldier.SetTarget(first);
    soldier.SetTarget(second);
    EXPECT_EQ(f.Errors("Already has a target!"), 1u);
    // The first target stays until it is removed or dies. A second SetTarget does not replace it.
    EXPECT_EQ(soldier.Target(), &first);
    soldier.FindTarget();
    EXPECT_EQ(f.Errors("Already has a target!"), 2u);
}

TEST(Shooter, AfterItsTargetDiesItLooksAgainOnlyWhileTheWaveRuns) {
    // The two cases differ only in the wave state, which the soldier consults at the moment its
    // target dies.
    for (const WaveState state : {WaveState::STARTED, WaveState::CLEARED}) {
        ShooterFixture f;
        Soldier& soldier = f.Make<Soldier>();
        Walker& walker = MakeWalker(f.runtime, {0, 0, 5}, 10);
        f.waveState.SetValue(state);
        soldier.SetTarget(walker);
        soldier.StartShooting();
        // Takes all 10 health, so the death and the soldier's answer to it both happen inside this
        // call.
        walker.Hit(10);
        EXPECT_EQ(soldier.Target(), nullptr);
        EXPECT_FALSE(soldier.Shooting());
        EXPECT_EQ(soldier.Targeting(), state == WaveState::STARTED);
        // A handler left on a dead target could call the soldier again for a walker it no longer
        // aims at.
        EXPECT_EQ(walker.OnDied.Count(), 0u) << "unsubscribed";
        EXPECT_TRUE(f.log.Messages(LogLevel::Error).empty());
        // Ends the search in the STARTED case. In the CLEARED case none is running, and it stays
        // that way.
        soldier.OnWaveCleared();
        EXPECT_FALSE(soldier.Targeting());
    }
}

// Range decides only which target is picked. Once picked, it is held wherever it goes.
TEST(Shooter, KeepsShootingATargetThatWalksOutOfRange) {
    ShooterFixture f;
    Soldier& soldier = f.Make<Soldier>();
    Walker& walker = MakeWalker(f.runtime, {0, 0, 10}, 1000);
    soldier.SetTarget(walker);
    soldier.StartShooting();
    walker.GetTransform().SetPosition({0, 0, 40});
    // Drops the shots fired before the walker moved, so only those at the new distance are
    // counted.
    f.GunOf(soldier).shots.clear();
    RunFrames(f.runtime, 60);
    EXPECT_GE(f.GunOf(soldier).shots.size(), 2u);
}

TEST(Shooter, AKillInsideTheFirstShotLeavesOneConsistentState) {
    ShooterFixture f;
    f.waveState.SetValue(WaveState::STARTED);
    Soldier& soldier = f.Make<Soldier, KillingGun>();
    Walker& walker = MakeWalker(f.runtime, {0, 0, 5}, 10);
    soldier.SetTarget(walker);
    soldier.StartShooting();  // ready at once: the first shot kills inside this call
    EXPECT_EQ(walker.deaths, 1);
    // The death is handled while StartShooting is still at work. When that call goes on, it must
    // not mark the soldier as shooting again or leave a routine behind.
    EXPECT_FALSE(soldier.Shooting());
    EXPECT_TRUE(soldier.Targeting());
    EXPECT_TRUE(f.log.Messages(LogLevel::Error).empty());
    Walker& next = MakeWalker(f.runtime, {0, 0, 6}, 10);
    soldier.SetTarget(next);
    soldier.StartShooting();
    RunFrames(f.runtime, 60);
    // One shot for each walker. A routine surviving from the first target would add shots during
    // these frames.
    EXPECT_EQ(dynamic_cast<KillingGun*>(soldier.GetGun())->shots, 2) << "no leftover routine fires";
}

TEST(Soldier, JoinsItsSetAndTheEstimateWhileSpawnedAndStartsTargetingInAWave) {
    ShooterFixture f;
    Soldier& soldier = f.Make<Soldier>();
    // It joins the set as soon as it is switched on, before OnObjectSpawn. The estimate and the
    // search for targets come only with the spawn.
    EXPECT_EQ(f.soldiers.Items, (std::vector<Soldier*>{&soldier}));
    f.waveState.SetValue(WaveState::STARTED);
    // The wave state has to be set before this, as the spawn reads it to decide whether to start
    // targeting.
    soldier.OnObjectSpawn();
    EXPECT_EQ(f.towerDPS.dpsObjects.size(), 1u);
    EXPECT_TRUE(soldier.Targeting());
    // 10 dps x 40 s.
    EXPECT_EQ(f.towerDPS.CalculateDamage(40), 400);

    int released = 0;
    soldier.OnRelease.Add([&] { ++released; });
    // Undoes the spawn: the search stops, and the soldier leaves both its set and the estimate.
    soldier.Release();
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(soldier.Targeting());
    EXPECT_TRUE(f.soldiers.Items.empty());
    EXPECT_TRUE(f.towerDPS.dpsObjects.empty());

    // A pooled soldier is used again, so a second spawn must find nothing left over, such as a
    // routine that would log "Already targeting!".
    soldier.OnObjectSpawn();
    EXPECT_TRUE(soldier.Targeting());
    EXPECT_TRUE(f.log.Messages(LogLevel::Error).empty()) << "respawned cleanly";
}

// The object is put together by hand because the animator and ragdoll must be in place before the
// soldier wakes. The ragdoll sits under the soldier, and the hips with their body under the
// ragdoll.
TEST(Soldier, FallsAsARagdollAndIsRewoundToItsPlace) {
    ShooterFixture f;
    Engine::GameObject& object = f.runtime.CreateGameObject("soldier");
    object.SetActive(false);
    object.GetTransform().SetPosition({3, 10, 0});
    object.AddComponent<RecordingGun>();
    auto& animator = object.AddComponent<Engine::Animator>();
    Engine::GameObject& ragdoll = f.runtime.CreateGameObject("ragdoll", &object.GetTransform());
    Engine::GameObject& hips = f.runtime.CreateGameObject("hips", &ragdoll.GetTransform());
    auto& body = hips.AddComponent<Engine::Rigidbody>();
    // A kinematic body is not moved by gravity, so it holds its place until Die lets it go.
    body.SetIsKinematic(true);
    ragdoll.SetActive(false);
    Soldier& soldier = object.AddComponent<Soldier>();
    f.Wire(soldier);
    soldier.animator = animator;
    soldier.ragdollTransform = ragdoll.GetTransform();
    soldier.hipsTransform = hips.GetTransform();
    object.SetActive(true);

    soldier.Die();
    // With the animator off, nothing but physics moves the body as it falls.
    EXPECT_FALSE(animator.Enabled());
    EXPECT_TRUE(ragdoll.ActiveSelf());
    EXPECT_FALSE(body.IsKinematic());
    RunFrames(f.runtime, 30);
    // Below the starting height of 10, so the body really was released.
    EXPECT_LT(hips.GetTransform().Position().y, 10.0f) << "fallen";

    soldier.Rewind();
    // Physics must let go of the body before it is put back, or it would go on falling.
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_TRUE(animator.Enabled());
    EXPECT_TRUE(animator.IsTriggerSet("Rewind"));
    // The hips are under the ragdoll again, as built, so they go along when the ragdoll is moved
    // back.
    EXPECT_EQ(hips.GetTransform().Parent(), &ragdoll.GetTransform());
    RunFrames(f.runtime, 5);
    EXPECT_NEAR(glm::length(ragdoll.GetTransform().Position() - glm::vec3(3, 10, 0)), 0.0f, 1e-3f)
        << "without a duration it is back at once";
}

TEST(Turret, DamageGrowsWithItsUpgradeInTheEstimateAndPerShot) {
    ShooterFixture f;
    Turret& turret = f.Make<Turret>();
    // Set after the turret woke, so its gun still has the damage from its creation until
    // UpdateGunDamage is called.
    turret.damageUpgrade = &f.upgrades.turretDamage;
    turret.dps = 20.0f;
    f.upgrades.Record().TurretDamageLevel = 1;
    // Has to follow the changes to dps, upgrade and level, as it works the damage out from their
    // present values.
    turret.UpdateGunDamage();
    EXPECT_EQ(turret.GetGun()->BaseDamage, 12) << "ceil(20 x 0.5 x 1.2)";
    turret.RegisterSelfToTowerDPS();
    for (int i = 0; i < 3; ++i) f.Make<Soldier>().OnObjectSpawn();
    // Each soldier adds 10 x 40 = 400. The turret adds 20 x 1.2 x 40 = 960, which uses its dps
    // directly and not the damage per shot.
    EXPECT_EQ(f.towerDPS.CalculateDamage(40), 3 * 400 + 960);
    turret.UnregisterSelfToTowerDPS();
    // Only the turret's share goes, and the soldiers' 1200 stays.
    EXPECT_EQ(f.towerDPS.CalculateDamage(40), 3 * 400);
}

TEST(Turret, SpinsItsBarrelUpWhileShootingAndDownAfter) {
    ShooterFixture f;
    Turret& turret = f.Make<Turret>();
    auto& animator = turret.GetGameObject().AddComponent<Engine::Animator>();
    // Handed over after waking, since Make does not give its shooters an animator.
    turret.animator = animator;
    Walker& walker = MakeWalker(f.runtime, {0, 0, 5}, 1000);
    turret.SetTarget(walker);
    turret.StartShooting();
    RunFrames(f.runtime, 10);
    // Ten frames are enough to reach full speed, and ten more to fall back to the idle speed of 1,
    // which is not a standstill.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 20.0f);
    turret.StopShooting();
    RunFrames(f.runtime, 10);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
}

}  // namespace
