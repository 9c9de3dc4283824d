/*
 * Drives single zombies through their life: taking a level, walking, being hit, pushed or frozen,
 * dying and going back to the pool. Tests get their zombies from Battle::Spawn, call them directly
 * and compare the result with the level data, pools, save data and log that the same Battle holds.
 * Time passes only in Run, so expectations placed before it check the immediate effect of a call.
 * Released zombies are handed out again, which is why several tests look at what a release clears
 * and what it keeps.
 */
#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

using EnemiesTest::Battle;

// The table entry is the level held between 1 and 3, while health, damage and money multiply by
// the level itself. Level 200 takes cooldown, speed, colour and scale from entry 3 but has 10 x
// 200 = 2000 health, 600 damage and 400 money.
TEST(Zombie, LevelPicksItsTableEntryButScalesWithTheRealLevel) {
    struct Case {
        int32_t level;
        int entry;
    };
    const Case cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {200, 3}};
    for (const auto& c : cases) {
        Battle battle;
        Zombie& zombie = battle.Spawn(c.level);
        const ZombieLevelData& data = *battle.levels[static_cast<size_t>(c.entry)];
        SCOPED_TRACE(c.level);
        EXPECT_EQ(zombie.CurrentLevelData(), &data);
        EXPECT_EQ(zombie.Level(), c.level);
        EXPECT_EQ(zombie.maxHealth(), 10 * c.level);
        EXPECT_EQ(zombie.Damage(), 3 * c.level);
        EXPECT_EQ(zombie.Money(), 2 * c.level);
        EXPECT_FLOAT_EQ(zombie.Cooldown(), data.Cooldown);
        EXPECT_FLOAT_EQ(zombie.Speed(), data.Speed);
        EXPECT_FLOAT_EQ(zombie.AnimationSpeed(), data.Speed);
        EXPECT_EQ(zombie.TintColor(), data.Color);
        EXPECT_EQ(zombie.CurrentColor(), data.Color);
        EXPECT_EQ(zombie.transform().LocalScale(), glm::vec3(data.Scale));
        // At level 0 and below the maximum is zero or negative, for example -30 at level -3, so
        // current health is compared only for positive levels.
        if (c.level > 0) {
            EXPECT_EQ(zombie.Health(), 10 * c.level);
        }
    }
}

TEST(Zombie, ADayBossHasItsLevelTimesTheHealthOfALevelOneZombie) {
    Battle battle;
    const Zombie& one = battle.Spawn(1);
    const Zombie& boss = battle.Spawn(200, {}, &battle.dayBossPool);
    EXPECT_EQ(boss.Health(), 200 * one.Health());
}

TEST(Zombie, HealthOfHugeLevelsSaturatesInsteadOfWrapping) {
    Battle battle;
    // Has to be set before Spawn, where the health is worked out. The unit is about 1.07 billion,
    // and 300 times that is far beyond int32_t; a wrapped product could come out negative and the
    // boss would spawn dead.
    battle.unitHealth.SetValue(INT32_MAX / 2);
    const Zombie& boss = battle.Spawn(300, {}, &battle.zoneBossPool);
    EXPECT_EQ(boss.maxHealth(), INT32_MAX);
    EXPECT_GT(boss.Health(), 0);
}

TEST(Zombie, SpawningJoinsTheSetAndWalksToTheCentre) {
    Battle battle;
    Zombie& zombie = battle.Spawn(2);
    EXPECT_EQ(battle.Live(), std::vector<Zombie*>{&zombie});
    EXPECT_TRUE(zombie.AgentEnabled());
    EXPECT_FALSE(zombie.Stopped());
    EXPECT_EQ(zombie.CurrentAnimation(), "Walk");

    zombie.OnLoseScreenShowed();
    EXPECT_TRUE(zombie.Stopped());
    // The tower's fall sets a zombie walking again even after the lose screen has halted it, now
    // at 0.8 whatever the speed of its level.
    zombie.OnTowerDestroyed();
    EXPECT_FALSE(zombie.Stopped());
    EXPECT_FLOAT_EQ(zombie.Speed(), 0.8f);
    EXPECT_FALSE(zombie.CheckingEnemies());

    zombie.Deactivate();
    EXPECT_TRUE(battle.Live().empty()) << "an inactive zombie is no target";
}

TEST(Zombie, AnimatesThroughTriggersOrTheClipPlayerAtItsSpeed) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1);
    auto& animator = zombie.GetGameObject().AddComponent<Engine::Animator>();
    // The switch and the pointer are set before SetLevel, so that the level's speed reaches the
    // animator.
    zombie.useAnimator = true;
    zombie.animator = &animator;
    zombie.SetLevel(2);
    zombie.SetDestinationToCenter();
    EXPECT_TRUE(animator.IsTriggerSet("Walk"));
    EXPECT_FLOAT_EQ(animator.speed, battle.levels[2]->Speed);

    auto& player = zombie.GetGameObject().AddComponent<Engine::Animation>();
    for (const char* name : {"Walk", "Attack"}) {
        auto clip = std::make_shared<Engine::AnimationClip>();
        clip->name = name;
        clip->loop = true;
        player.AddClip(clip);
    }
    // From here on the clip player takes the animator's place, and SetSpeed and
    // SetDestinationToCenter must act on it. Its clips were added first because walking looks up
    // "Walk" by name.
    zombie.useAnimator = false;
    zombie.meshAnimator = &player;
    zombie.SetSpeed(3.0f);
    EXPECT_FLOAT_EQ(player.speed, 3.0f);
    zombie.SetDestinationToCenter();
    EXPECT_TRUE(player.IsPlaying("Walk"));
    battle.Run(0.2f);
    zombie.SetDestinationToCenter();
    EXPECT_TRUE(player.IsPlaying("Walk"));
    EXPECT_LT(player.Time(), 0.05f) << "the same clip restarts";
}

TEST(Zombie, AHitFlashesWhiteAndPushesOutwardByTheShareOfHealthTaken) {
    Battle battle;
    Zombie& zombie = battle.Spawn(2, {0.0f, 0.0f, 10.0f});  // 20 health
    // Starts at -1, so the 0 expected below can only have been written by Hit.
    int32_t remaining = -1;
    EXPECT_TRUE(zombie.Hit(5, remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(zombie.Health(), 15);
    EXPECT_TRUE(zombie.Flashing());
    EXPECT_EQ(zombie.TintColor(), (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(zombie.meshRenderer->GetColor(1), (Engine::Color{1, 1, 1, 1}));
    // Read before any Run, so walking has not yet mixed with the push. Taking 5 of 20 health is a
    // share of 0.25, which moves the zombie 0.375 outward, from z = 10 to 10.375.
    const glm::vec3 pushed = battle.AgentPosition(zombie);
    EXPECT_NEAR(pushed.z, 10.0f + 0.25f * 1.5f, 1e-4f);
    EXPECT_NEAR(pushed.x, 0.0f, 1e-4f);

    battle.Run(0.1f);
    EXPECT_FALSE(zombie.Flashing());
    EXPECT_EQ(zombie.TintColor(), battle.levels[2]->Color);
    EXPECT_EQ(zombie.meshRenderer->GetColor(1), battle.levels[2]->Color) << "the main material is tinted";
    EXPECT_EQ(zombie.meshRenderer->GetColor(0), (Engine::Color{})) << "the others are left alone";
}

// The distance is 1.5 times the value, with the value held between 0 and 1: 0.5 gives 0.75, 7
// counts as 1, and -2 counts as 0. NaN needs care of its own, because its comparisons are all
// false and it can slip through an ordinary clamp.
TEST(Zombie, PushIsAtMostOneAndAHalfUnitsAndNeverInward) {
    struct Case {
        float value, distance;
    };
    const Case cases[] = {{0.5f, 0.75f}, {1.0f, 1.5f}, {7.0f, 1.5f}, {0.0f, 0.0f}, {-2.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        Battle battle;
        // (3, 0, 4) lies exactly 5 from the centre, so a push straight outward adds its full
        // length to that distance.
        Zombie& zombie = battle.Spawn(1, {3.0f, 0.0f, 4.0f});
        zombie.Push(c.value);
        EXPECT_NEAR(Battle::FlatDistance(battle.AgentPosition(zombie), {}), 5.0f + c.distance, 1e-4f) << c.value;
    }
    Battle battle;
    // The direction of the push comes from the position, and normalising a zero vector would give
    // NaN. The zombie has to stay where it is instead.
    Zombie& atCentre = battle.Spawn(1, {0.0f, 0.0f, 0.0f});
    atCentre.Push(1.0f);
    EXPECT_NEAR(Battle::FlatDistance(battle.AgentPosition(atCentre), {}), 0.0f, 1e-4f) << "no direction at the origin";
}

TEST(Zombie, PushWithoutAnAgentIsAnError) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1, {5.0f, 0.0f, 0.0f});
    // Release switches the agent off but leaves the transform alone, so the position can still be
    // compared after the refused push.
    zombie.Release();
    zombie.Push(1.0f);
    EXPECT_TRUE(battle.log.Contains(Engine::LogLevel::Error, "Agent is not enabled!"));
    EXPECT_EQ(zombie.transform().Position(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST(Zombie, BossesAndKillingHitsAreNotPushed) {
    Battle battle;
    Zombie& boss = battle.Spawn(20, {0.0f, 0.0f, 10.0f}, &battle.dayBossPool);
    // 50 of the boss's 200 health is a quarter, a share that would push a standard zombie by
    // 0.375.
    EXPECT_TRUE(boss.Hit(50));
    EXPECT_NEAR(Battle::FlatDistance(battle.AgentPosition(boss), {0.0f, 0.0f, 10.0f}), 0.0f, 1e-4f);

    Zombie& zombie = battle.Spawn(1, {0.0f, 0.0f, 10.0f});
    int32_t remaining = 0;
    // The zombie has 10 health, so 20 of the 30 damage is handed back for the caller to use
    // elsewhere. The unchanged position shows that a hit that kills skips the push.
    EXPECT_TRUE(zombie.Hit(30, remaining));
    EXPECT_EQ(remaining, 20);
    EXPECT_EQ(zombie.transform().Position(), glm::vec3(0.0f, 0.0f, 10.0f));
}

// A zombie without health refuses the hit: Hit returns false and gives the full 7 back through
// remaining. The flash and the push must come after that refusal, or the dead would still react.
TEST(Zombie, TheDeadAbsorbNothingAndNeitherFlashNorMove) {
    Battle battle;
    Zombie& zombie = battle.Spawn(0, {0.0f, 0.0f, 10.0f});  // level 0: no health at all
    ASSERT_EQ(zombie.Health(), 0);
    const Engine::Color tint = zombie.TintColor();
    int32_t remaining = 0;
    EXPECT_FALSE(zombie.Hit(7, remaining));
    EXPECT_EQ(remaining, 7);
    EXPECT_FALSE(zombie.Flashing());
    EXPECT_EQ(zombie.TintColor(), tint);
    EXPECT_EQ(zombie.transform().Position(), glm::vec3(0.0f, 0.0f, 10.0f));
}

TEST(Zombie, DeathPaysLeavesABodyAndBloodRaisesOnDiedOnceAndReturnsToThePool) {
    Battle battle;
    battle.saveData.Data().IncomeLevel = 4;
    Zombie& zombie = battle.Spawn(3, {4.0f, 0.0f, 0.0f});
    int deaths = 0;
    // The handler runs inside Hit. A listener that looks at the live set must no longer find the
    // dying zombie there.
    zombie.OnDied.Add([&] {
        ++deaths;
        EXPECT_TRUE(battle.Live().empty()) << "out of the set before OnDied";
    });
    // Taken after Spawn has drawn the zombie from the pool, so its return shows as exactly one
    // more.
    const size_t queuedBefore = battle.standardPool.QueuedCount();

    EXPECT_TRUE(zombie.Hit(1000));
    EXPECT_EQ(deaths, 1);
    // 0.2 x 12 is 2.4, and with the level's own 6 that makes 8.4, rounded up to 9.
    EXPECT_EQ(zombie.LastMoneyDrop(), 9) << "ceil(0.2 x (3 x 4) + 2 x 3)";
    EXPECT_FALSE(zombie.GetGameObject().ActiveSelf());
    EXPECT_FALSE(zombie.AgentEnabled());
    EXPECT_EQ(battle.standardPool.QueuedCount(), queuedBefore + 1);

    auto bodies = battle.runtime.FindObjectsOfType<DeadStandardZombie>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->transform().Position(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(bodies[0]->transform().LocalScale(), glm::vec3(battle.levels[3]->Scale));
    EXPECT_TRUE(bodies[0]->animation->IsPlaying("DeadStandardZombiePose"));
    ASSERT_NE(battle.bloodPool.PoolContainer(), nullptr);
    ASSERT_EQ(battle.bloodPool.PoolContainer()->ChildCount(), 1u);
    EXPECT_EQ(battle.bloodPool.PoolContainer()->GetChild(0).Position(),
              glm::vec3(4.0f, 1.0f * battle.levels[3]->Scale, 0.0f))
        << "blood at the (scaled) shot point";

    // The object still exists in the pool, so a late hit can reach it. It must be refused, or
    // OnDied would be raised a second time.
    EXPECT_FALSE(zombie.Hit(1000)) << "a released zombie is dead";
    EXPECT_EQ(deaths, 1);

    // Scaled time stands still from here on, so the body can return to its pool only if its timer
    // counts unscaled time.
    battle.runtime.GetTime().SetTimeScale(0.0f);
    battle.Run(2.1f);
    EXPECT_TRUE(battle.runtime.FindObjectsOfType<DeadStandardZombie>().empty()) << "released in unscaled time";
    EXPECT_EQ(battle.deadPool.QueuedCount(), 1u);
}

TEST(Zombie, MoneyDropFollowsLevelIncomeAndIncrease) {
    struct Case {
        int32_t level, baseMoney, incomeLevel;
        float increase;
        int32_t amount;
    };
    // The third case guards the rounding. 0.2f is slightly more than 0.2, so five times it in
    // double precision is just above 1, and ceil would turn the sum of 2 into 3.
    const Case cases[] = {
        {3, 2, 4, 0.2f, 9},    // ceil(2.4 + 6)
        {3, 2, 0, 0.2f, 6},    // no income upgrade: the level's money
        {1, 1, 5, 0.2f, 2},    // ceil(1.0 + 1) stays 2
        {10, 5, 7, 0.5f, 85},  // ceil(35 + 50)
    };
    for (const auto& c : cases) {
        Battle battle;
        for (auto* data : battle.levels) data->BaseMoney.ConstantValue = c.baseMoney;
        battle.saveData.Data().IncomeLevel = c.incomeLevel;
        Zombie& zombie = battle.Spawn(c.level);
        // Set after Spawn, so MoneyDrop has to read it when called and not keep an amount worked
        // out at spawning.
        zombie.incomeIncrease = c.increase;
        EXPECT_EQ(zombie.MoneyDrop(), c.amount) << c.level << " " << c.incomeLevel;
    }
}

// Handlers added with Add last for one life, those from AddPersistent stay with the pooled object.
// After two deaths the first kind has run once and the second twice.
TEST(Zombie, ReleaseDropsRunTimeDeathHandlersButKeepsSceneWiring) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1);
    int runTime = 0, wired = 0;
    zombie.OnDied.Add([&] { ++runTime; });
    zombie.OnDied.AddPersistent([&] { ++wired; });
    zombie.Hit(INT32_MAX);
    Zombie& again = battle.Spawn(1);
    // If the pool gave out another object, the counts below would say nothing about what a release
    // clears, so the test stops here.
    ASSERT_EQ(&again, &zombie) << "the pool hands the same zombie out again";
    again.Hit(INT32_MAX);
    EXPECT_EQ(runTime, 1);
    EXPECT_EQ(wired, 2);
}

TEST(Zombie, FreezeSlowsAndTintsUntilItsUnscaledTimeRunsOut) {
    Battle battle;
    Zombie& zombie = battle.Spawn(2);
    const ZombieLevelData& data = *battle.levels[2];
    zombie.Freeze(1.0f);
    EXPECT_TRUE(zombie.Frozen());
    EXPECT_FLOAT_EQ(zombie.Speed(), data.Speed * 0.5f);
    EXPECT_FLOAT_EQ(zombie.Cooldown(), data.Cooldown * 2.0f);
    // Freezing adds 10 to blue, well above 1, so the tint must be stored without clamping.
    const Engine::Color frozen{data.Color.r, data.Color.g, data.Color.b + 10.0f, 1.0f};
    EXPECT_EQ(zombie.CurrentColor(), frozen);
    EXPECT_EQ(zombie.TintColor(), frozen);

    // The flash has to return to the current colour. Going back to the level's colour would make a
    // zombie look thawed while it is still slowed.
    zombie.Hit(1);
    battle.Run(0.1f);
    EXPECT_EQ(zombie.TintColor(), frozen) << "a flash returns to the frozen tint";

    // With the time scale at 0, only unscaled time moves. The 0.1 s already run and this 1 s
    // exceed the freeze of 1 s.
    battle.runtime.GetTime().SetTimeScale(0.0f);
    battle.Run(1.0f);
    EXPECT_FALSE(zombie.Frozen()) << "the freeze runs out while paused";
    EXPECT_FLOAT_EQ(zombie.Speed(), data.Speed);
    EXPECT_FLOAT_EQ(zombie.Cooldown(), data.Cooldown);
    EXPECT_EQ(zombie.CurrentColor(), data.Color);
    EXPECT_EQ(zombie.TintColor(), data.Color);
}

TEST(Zombie, ANewFreezeReplacesThePendingOneAndUnfreezeEndsIt) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1);
    std::string told;  // what the freeze events said, in order
    zombie.OnFrozen.Add(zombie, 0, [&told] { told += "frozen "; });
    zombie.OnThawed.Add(zombie, 0, [&told] { told += "thawed "; });
    zombie.Unfreeze();  // nothing pending: nothing changes
    EXPECT_FLOAT_EQ(zombie.Speed(), battle.levels[1]->Speed);
    EXPECT_EQ(told, "");

    zombie.Freeze(0.5f);
    battle.Run(0.3f);
    // The first freeze would end at 0.5 s, the second at 1.3 s; the check at 0.7 s lies between
    // them. The new freeze thaws the zombie first, so its speed is halved once and not twice, and
    // listeners hear a thaw before the second freeze.
    zombie.Freeze(1.0f);
    battle.Run(0.4f);
    EXPECT_TRUE(zombie.Frozen()) << "the first freeze's end was cancelled";
    EXPECT_FLOAT_EQ(zombie.Speed(), battle.levels[1]->Speed * 0.5f);
    EXPECT_EQ(told, "frozen thawed frozen ");

    zombie.Unfreeze();
    EXPECT_FALSE(zombie.Frozen());
    EXPECT_FLOAT_EQ(zombie.Speed(), battle.levels[1]->Speed);
    EXPECT_EQ(told, "frozen thawed frozen thawed ");
    zombie.Freeze(0.2f);
    battle.Run(0.3f);
    EXPECT_EQ(told, "frozen thawed frozen thawed frozen thawed ") << "a freeze that runs out thaws too";
}

// The freeze goes on counting while the zombie lies inactive in the pool, and its end restores the
// speed there. Its timer therefore must not depend on the object being active.
TEST(Zombie, AFreezeOutlivesARelease) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1);
    zombie.Freeze(0.5f);
    zombie.Release();
    EXPECT_TRUE(zombie.Frozen());
    battle.Run(0.6f);
    EXPECT_FALSE(zombie.Frozen());
    EXPECT_FLOAT_EQ(zombie.Speed(), battle.levels[1]->Speed);
}

TEST(Zombie, AFreezeOfAZombieDestroyedWithItsSceneEndsQuietly) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1);
    zombie.Freeze(0.2f);
    // The zombie reference is dead after this line. The end of the freeze, due at 0.2 s, must
    // notice that and do nothing.
    battle.runtime.DestroyImmediate(zombie.GetGameObject());
    battle.Run(0.5f);
    EXPECT_TRUE(battle.log.Messages(Engine::LogLevel::Error).empty());
}

TEST(Zombie, LeavingATriggerWhileNotCheckingChangesNothing) {
    Battle battle;
    Zombie& zombie = battle.Spawn(1);
    // Stops the zombie without a check running. If the exit notification walked it on regardless,
    // a zombie leaving a trigger would move again behind the lose screen.
    zombie.OnLoseScreenShowed();
    zombie.OnTriggerExitNotification();
    EXPECT_TRUE(zombie.Stopped()) << "only a running check is left for walking";
}

}  // namespace
