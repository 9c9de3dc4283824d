/*
 * Checks the two stages of the bomb, a fuse in game time and then a sphere that grows in physics
 * steps until it reaches its range, and that a time scale of zero holds the fuse.
 */
#include "BattleFixture.h"

#include "game/enemies/WaveBomb.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveBomb, TheSphereStartsAfterTheFuseAndGrowsToItsRange) {
    EnemiesTest::Battle battle;
    auto& object = battle.runtime.CreateGameObject("Wave bomb");
    auto& bomb = object.AddComponent<WaveBomb>();
    bomb.range = 10.0f;
    bomb.currentRange = 7.0f;
    bomb.Explode();
    EXPECT_EQ(bomb.currentRange, 1.0f);

    battle.Run(1.4f);
    EXPECT_FALSE(bomb.explode) << "the fuse burns 1.5 s";
    battle.Run(0.2f);
    EXPECT_TRUE(bomb.explode);
    EXPECT_GT(bomb.currentRange, 1.0f);

    // 26 m per second of physics steps: from 1 m to 10 m in about 0.35 s.
    TestSupport::RunUntil(battle.runtime, [&] { return !bomb.explode; }, 2.0f);
    EXPECT_FALSE(bomb.explode);
    EXPECT_GE(bomb.currentRange, 10.0f);
    // Growth is checked once per step, so the sphere may overshoot by one step at most: 26 x 0.02
    // = 0.52 m.
    EXPECT_LT(bomb.currentRange, 10.0f + 26.0f * 0.02f + 1e-4f);
}

TEST(WaveBomb, TheFuseWaitsWhileTheGameIsPaused) {
    EnemiesTest::Battle battle;
    auto& bomb = battle.runtime.CreateGameObject("Wave bomb").AddComponent<WaveBomb>();
    bomb.Explode();
    battle.runtime.GetTime().SetTimeScale(0.0f);
    battle.Run(3.0f);
    EXPECT_FALSE(bomb.explode);
    EXPECT_EQ(bomb.currentRange, 1.0f);
}

}  // namespace
