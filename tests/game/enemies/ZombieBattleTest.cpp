// Zombies among the things of a level: structures they strike, the dead bodies they leave, the
// bomb that kills them and the walk to the centre.
#include "BattleFixture.h"

#include "game/enemies/WaveBomb.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using EnemiesTest::Battle;

// A structure that counts the strikes it takes.
class Wall final : public Damageable {
public:
    // Filled by Hit below; tests read it to tell how many cooldowns have passed, since a zombie
    // strikes once in each.
    int strikes = 0;
    int32_t lastDamage = 0;
    std::function<void()> onDie;
    // The tally comes before the call to the base, so a strike is counted whatever Damageable::Hit
    // makes of it, and code run from Die already sees it in strikes.
    bool Hit(int32_t damage, int32_t& remainingDamage) override {
        ++strikes;
        lastDamage = damage;
        return Damageable::Hit(damage, remainingDamage);
    }
    // onDie is empty unless a test sets it, and calling an empty std::function throws, hence the
    // check. Nothing here removes or deactivates the object, so the collider of a fallen wall
    // stays where it was.
    void Die() override {
        if (onDie) onDie();
    }
};

// Builds a solid sphere on the structure layer. ResetHealth has to follow the write to
// baseMaxHealth, so that Health() starts at 1000 as the later 1000 - 12 check expects. The runtime
// holds the object, so the returned reference is good only as long as battle lives.
Wall& MakeWall(Battle& battle, glm::vec3 position, float radius = 0.5f) {
    auto& object = battle.runtime.CreateGameObject("Wall");
    object.SetLayer(Battle::kStructureLayer);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::SphereCollider>().SetRadius(radius);
    auto& wall = object.AddComponent<Wall>();
    wall.baseMaxHealth = 1000;
    wall.ResetHealth();
    return wall;
}

TEST(ZombieAtAStructure, StopsAndStrikesOncePerCooldownStartingAtOnce) {
    Battle battle;
    // The wall's surface lies at x = 10.5, half a metre from the zombie's position at 11, which is
    // within its 1 m reach.
    Wall& wall = MakeWall(battle, {10.0f, 0.0f, 0.0f});
    Zombie& zombie = battle.Spawn(2, {11.0f, 0.0f, 0.0f});  // cooldown 4 s, damage 6
    // MakeWall adds no trigger, so the test plays that part itself. The expectations that follow
    // come before any Run and therefore check what this one call does.
    zombie.OnTriggerEnterNotification();
    EXPECT_TRUE(zombie.CheckingEnemies());
    EXPECT_TRUE(zombie.Stopped());
    EXPECT_EQ(zombie.CurrentAnimation(), "Attack");
    EXPECT_EQ(wall.strikes, 1) << "the first strike comes at once";
    EXPECT_EQ(wall.lastDamage, 6);
    EXPECT_TRUE(zombie.InCooldown());

    // 3.8 s ends just short of the 4 s cooldown; the next 0.5 s brings the total to 4.3 s and lets
    // exactly one more strike through, two strikes of 6 in all.
    battle.Run(3.8f);
    EXPECT_EQ(wall.strikes, 1);
    battle.Run(0.5f);
    EXPECT_EQ(wall.strikes, 2);
    EXPECT_EQ(wall.Health(), 1000 - 12);
}

TEST(ZombieAtAStructure, ASecondTriggerIsAnErrorAndTheCheckGoesOn) {
    Battle battle;
    Wall& wall = MakeWall(battle, {10.0f, 0.0f, 0.0f});
    Zombie& zombie = battle.Spawn(1, {11.0f, 0.0f, 0.0f});
    zombie.OnTriggerEnterNotification();
    zombie.OnTriggerEnterNotification();
    // The repeated call is reported once and must not disturb the check already running. Over 3.2
    // s that check strikes at 0 s and again after the 3 s cooldown.
    EXPECT_EQ(battle.log.Count(Engine::LogLevel::Error, "Already checking enemies!"), 1u);
    EXPECT_TRUE(zombie.CheckingEnemies());
    battle.Run(3.2f);  // level 1: a cooldown of 3 s
    EXPECT_EQ(wall.strikes, 2) << "one check routine, one strike per cooldown";
}

TEST(ZombieAtAStructure, OnlyTheFirstOfTwoStructuresInReachIsStruck) {
    Battle battle;
    // Both walls are equally far from the zombie: 0.5 m in x and 0.5 m in z, about 0.71 m to each
    // centre. Distance cannot decide between them, and the one made first has to take both
    // strikes.
    Wall& first = MakeWall(battle, {10.0f, 0.0f, 0.5f});
    Wall& second = MakeWall(battle, {10.0f, 0.0f, -0.5f});
    Zombie& zombie = battle.Spawn(1, {10.5f, 0.0f, 0.0f});
    zombie.OnTriggerEnterNotification();
    battle.Run(3.2f);
    EXPECT_EQ(first.strikes, 2);
    EXPECT_EQ(second.strikes, 0);
}

TEST(ZombieAtAStructure, WalksOnWhenTheStructureIsGoneOrTheTriggerLeft) {
    Battle battle;
    Wall& wall = MakeWall(battle, {10.0f, 0.0f, 0.0f});
    Zombie& zombie = battle.Spawn(1, {11.0f, 0.0f, 0.0f});
    zombie.OnTriggerEnterNotification();
    ASSERT_TRUE(zombie.Stopped());
    // With the object inactive the next check finds nothing to strike. It comes within 0.25 s, far
    // sooner than the 3 s cooldown, so the zombie does not wait for its next strike before walking
    // on.
    wall.GetGameObject().SetActive(false);
    battle.Run(0.25f);
    EXPECT_FALSE(zombie.CheckingEnemies()) << "nothing found at the next check";
    EXPECT_FALSE(zombie.Stopped());
    EXPECT_EQ(zombie.CurrentAnimation(), "Walk");

    // The earlier check has ended, so a new trigger has to start another one. This time the
    // structure stays in place and only the exit notification ends the check, with no Run in
    // between.
    wall.GetGameObject().SetActive(true);
    zombie.OnTriggerEnterNotification();
    ASSERT_TRUE(zombie.Stopped());
    zombie.OnTriggerExitNotification();
    EXPECT_FALSE(zombie.CheckingEnemies()) << "leaving the trigger walks on at once";
    EXPECT_FALSE(zombie.Stopped());
}

// The tower has 1 health against 3 damage, so everything happens inside one call: the notification
// strikes, Hit leads to Die, Die calls onDie, and OnTowerDestroyed ends the check while it is
// still being started. The check must not carry on once that call returns.
TEST(ZombieAtAStructure, ATowerFallingUnderTheFirstStrikeEndsTheCheck) {
    Battle battle;
    Wall& tower = MakeWall(battle, {10.0f, 0.0f, 0.0f});
    tower.baseMaxHealth = 1;
    tower.ResetHealth();
    Zombie& zombie = battle.Spawn(1, {11.0f, 0.0f, 0.0f});
    // Has to be set before the notification, because the first strike, and with it the fall, comes
    // at once.
    tower.onDie = [&] { zombie.OnTowerDestroyed(); };  // as the level wires it
    zombie.OnTriggerEnterNotification();
    EXPECT_EQ(tower.strikes, 1);
    EXPECT_FALSE(zombie.CheckingEnemies());
    // Long enough for a check left running to show itself, as the next check elsewhere comes
    // within 0.25 s.
    battle.Run(0.5f);
    EXPECT_FALSE(zombie.Stopped()) << "no later check stops it at the ruin";
    EXPECT_EQ(tower.strikes, 1);
}

TEST(ZombieAtAStructure, NothingInReachMeansWalkingOn) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1, {20.0f, 0.0f, 0.0f});
    zombie.OnTriggerEnterNotification();
    EXPECT_FALSE(zombie.CheckingEnemies());
    EXPECT_FALSE(zombie.Stopped());
}

TEST(ZombieAtAStructure, TheTowersFallSendsEveryoneToTheCentreAndTheLoseScreenHaltsThem) {
    Battle battle;
    MakeWall(battle, {10.0f, 0.0f, 0.0f});
    Zombie& zombie = battle.Spawn(1, {11.0f, 0.0f, 0.0f});
    zombie.OnTriggerEnterNotification();
    // Called by hand while the wall still stands, so the zombie has to leave a structure it could
    // go on striking. Its speed becomes 0.8 in place of the 2 m/s of level 1.
    zombie.OnTowerDestroyed();
    EXPECT_FALSE(zombie.CheckingEnemies());
    EXPECT_FALSE(zombie.Stopped());
    EXPECT_FLOAT_EQ(zombie.Speed(), 0.8f);
    zombie.OnLoseScreenShowed();
    EXPECT_TRUE(zombie.Stopped());
}

TEST(ZombieWalk, ZombiesWalkToTheCentreAtTheirSpeed) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1, {20.0f, 0.0f, 0.0f});  // 2 m/s
    battle.Run(2.0f);
    // The empty vector is the centre, so this is the distance gained towards it. Two seconds at 2
    // m/s make 4 m; the lower bound leaves room for getting up to speed, the upper one for the
    // last frame.
    const float walked = 20.0f - Battle::FlatDistance(zombie.GetTransform().Position(), {});
    EXPECT_GT(walked, 3.0f);
    EXPECT_LT(walked, 4.2f);
    zombie.Stop();
    const glm::vec3 halted = zombie.GetTransform().Position();
    battle.Run(1.0f);
    // A stopped agent may still drift a little before it rests, so up to 0.3 m is accepted.
    EXPECT_LT(Battle::FlatDistance(zombie.GetTransform().Position(), halted), 0.3f);
    EXPECT_TRUE(battle.log.Messages(Engine::LogLevel::Error).empty());
}

// A tower as the level has one: a solid core to strike and a wider trigger that tells the
// damageables walking in.
class TowerStandIn final : public Damageable {
public:
    int strikes = 0;
    bool Hit(int32_t damage, int32_t& remainingDamage) override {
        ++strikes;
        return Damageable::Hit(damage, remainingDamage);
    }
    void Die() override {}
    void OnTriggerEnter(Engine::Collider& other) override {
        // Colliders without a Damageable enter the trigger too and are passed over.
        if (auto* damageable = other.GetComponent<Damageable>()) damageable->OnTriggerEnterNotification();
    }
    void OnTriggerExit(Engine::Collider& other) override {
        if (auto* damageable = other.GetComponent<Damageable>()) damageable->OnTriggerExitNotification();
    }
};

TEST(ZombieWalk, AWaveWalksToTheTowerStopsThereAndStrikesIt) {
    Battle battle({10});
    auto& towerObject = battle.runtime.CreateGameObject("Tower");
    towerObject.SetLayer(Battle::kStructureLayer);
    towerObject.AddComponent<Engine::SphereCollider>().SetRadius(2.0f);
    auto& reach = battle.runtime.CreateGameObject("Tower reach", &towerObject.GetTransform());
    auto& trigger = reach.AddComponent<Engine::SphereCollider>();
    trigger.SetRadius(2.3f);  // a zombie entering it has the core within its 1 m reach
    trigger.SetIsTrigger(true);
    reach.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& tower = towerObject.AddComponent<TowerStandIn>();
    reach.AddComponent<TowerStandIn>();  // the trigger's own object hears the contacts
    tower.baseMaxHealth = 100000;
    tower.ResetHealth();

    WaveController& controller = battle.MakeController();
    controller.spawnCircleRadius = 12.0f;
    controller.spawnCircleWidth = 2.0f;
    controller.StartWave();
    // The run ends on the third strike or at the time limit, so the expectation after it is what
    // tells the two apart.
    TestSupport::RunUntil(battle.runtime, [&] { return tower.strikes >= 3; }, 20.0f);
    EXPECT_GE(tower.strikes, 3);
    int atTheTower = 0;
    for (const Zombie* zombie : battle.Live()) {
        // Zombies still on their way are skipped. The count afterwards makes sure that the loop
        // has really examined one. The limit of 2.9 m leaves at most 0.9 m to the core's surface
        // at 2 m.
        if (!zombie->CheckingEnemies()) continue;
        ++atTheTower;
        EXPECT_TRUE(zombie->Stopped());
        EXPECT_LT(Battle::FlatDistance(zombie->GetTransform().Position(), {}), 2.3f + 0.5f + 0.1f);
    }
    EXPECT_GE(atTheTower, 1);
    EXPECT_TRUE(battle.log.Messages(Engine::LogLevel::Error).empty());
}

TEST(DeadStandardZombie, BodyPartsAreFlungOutwardAndUp) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1, {10.0f, 0.0f, 0.0f});
    zombie.Hit(INT32_MAX);
    auto bodies = battle.runtime.FindObjectsOfType<DeadStandardZombie>();
    ASSERT_EQ(bodies.size(), 1u);
    ASSERT_EQ(bodies[0]->Rigidbodies().size(), 2u);
    // Velocities are read before any Run, so gravity has not changed them yet. A part level with
    // the origin has outward.y = 0 and must rise at 2.5 or more; no part may be faster than 5 x
    // 1.8 = 9.
    for (const auto& part : bodies[0]->Rigidbodies()) {
        const glm::vec3 velocity = part->Velocity();
        const glm::vec3 outward = glm::normalize(part->GetTransform().Position());
        const float alongOutward = glm::dot(velocity, glm::normalize(glm::vec3(outward.x, 0.0f, outward.z)));
        EXPECT_GT(alongOutward, 0.5f);
        EXPECT_GE(velocity.y, 5.0f * (0.5f + 0.2f * outward.y) - 1e-3f);
        EXPECT_LE(glm::length(velocity), 5.0f * (0.8f + 1.0f) + 1e-3f);
    }
}

TEST(WaveBombKills, EveryZombieTheSphereReachesCountsAsAWaveDeath) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    controller.StartWave();
    // The bomb must wait until the whole wave is out, since a zombie spawned after the blast would
    // keep the wave from being cleared.
    TestSupport::RunUntil(battle.runtime, [&] { return controller.RemainingZombiesToSpawn() == 0; }, 10.0f);
    Zombie& bystander = battle.Spawn(1, {0.0f, 0.0f, -39.0f}, &battle.dayBossPool);  // not of the wave
    // Left walking, it would head for the centre and could enter the 36 m sphere, as it starts
    // only 3 m outside it.
    bystander.Stop();

    auto& bomb = battle.runtime.CreateGameObject("Wave bomb").AddComponent<WaveBomb>();
    bomb.range = 36.0f;
    bomb.zombieLayerMask = Engine::LayerBit(Battle::kZombieLayer);
    bomb.Explode();
    TestSupport::RunUntil(battle.runtime, [&] { return controller.IsWaveCleared(); }, 5.0f);
    EXPECT_TRUE(controller.IsWaveCleared());
    EXPECT_EQ(battle.waveState.Value(), WaveController::WaveState::CLEARED);
    EXPECT_EQ(battle.cleanPercentage.Value(), 1.0f);
    battle.Run(1.0f);
    // The list must hold the bystander alone, which also shows that no zombie of the wave is left.
    EXPECT_EQ(battle.Live(), std::vector<Zombie*>{&bystander}) << "beyond the bomb's range";
}

}  // namespace
