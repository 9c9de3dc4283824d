// Whole waves fought headless in the real level scene.

#include "content/battle/LevelBattle.h"

#include "game/defence/Bullet.h"
#include "game/defence/Commander.h"
#include "game/defence/Soldier.h"
#include "game/enemies/Zombie.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::HeadlessGame;

WaveController& Waves(HeadlessGame& game) { return *game.Runtime().FindObjectOfType<WaveController>(); }
Tower& TheTower(HeadlessGame& game) { return *game.Runtime().FindObjectOfType<Tower>(); }

TEST(Battle, ADefendedTowerClearsTheFirstMorning) {
    SaveData record;
    record.SoldierTable = std::vector<int32_t>{1, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    HeadlessGame game{record};
    game.LoadLevel();
    game.RunFor(0.1f);
    EXPECT_EQ(TheTower(game).NumberOfSoldiers(), 9);

    WaveController& waves = Waves(game);
    int cleared = 0;
    waves.onWaveCleared.Add([&] { ++cleared; });
    waves.StartWave();
    const int spawned = waves.NumberOfZombiesInWave() + waves.RemainingZombiesToSpawn();
    EXPECT_GT(spawned, 0);
    ASSERT_TRUE(game.RunUntil([&] { return cleared > 0; }, 120.0f)) << "alive " << waves.NumberOfZombiesInWave()
                                                                     << ", to come " << waves.RemainingZombiesToSpawn();
    EXPECT_EQ(waves.NumberOfDeadZombiesInWave(), spawned);
    EXPECT_FLOAT_EQ(game.Assets().battle->waveCleanPercentage->Value(), 1.0f);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(game.Assets().battle->zombieSet->Items.empty());
    EXPECT_EQ(game.State(), Tolvane::Core::GameState::IN_GAME);
    game.RunFor(3.0f);  // the last shots land or fall
    EXPECT_TRUE(game.Runtime().FindObjectsOfType<Zombie>().empty()) << "every zombie back in its pool";
    EXPECT_TRUE(game.Runtime().FindObjectsOfType<Bullet>().empty()) << "every bullet back in its pool";
    EXPECT_GT(game.Record().Money, 0) << "the kills paid, coin by coin";
}

TEST(Battle, AnUndefendedTowerFallsAndTheLevelIsLostThreeSecondsLater) {
    SaveData record;
    record.SoldierTable = std::vector<int32_t>(13, 0);
    record.WaveLevel = 4 * 6 + 1;  // a stronger day
    HeadlessGame game{record};
    game.LoadLevel();
    game.Runtime().FindObjectOfType<Commander>()->GetGameObject().SetActive(false);  // no defence at all
    Tower& tower = TheTower(game);
    Barrier& barrier = *game.Runtime().FindObjectOfType<Barrier>();
    double fellAt = -1, lostAt = -1;
    tower.OnDied.Add([&] { fellAt = game.Runtime().GetTime().TimeSinceStart(); });
    game.Assets().levelManager.OnLevelFailed.Add([&] { lostAt = game.Runtime().GetTime().TimeSinceStart(); });
    Waves(game).StartWave();
    ASSERT_TRUE(game.RunUntil([&] { return barrier.Health() == 0; }, 300.0f)) << "the wall held";
    EXPECT_EQ(barrier.BreakLevel(), static_cast<int>(barrier.parts.size()));
    ASSERT_TRUE(game.RunUntil([&] { return lostAt >= 0; }, 300.0f)) << "the tower stood, health " << tower.Health();
    EXPECT_NEAR(lostAt - fellAt, 3.0, 0.02);
    EXPECT_EQ(game.State(), Tolvane::Core::GameState::LOSE_SCREEN);
}

}  // namespace
