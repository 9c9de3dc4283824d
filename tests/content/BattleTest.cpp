// Whole waves fought headless in the real level scene.

#include "content/battle/LevelBattle.h"

#include "game/defence/Bullet.h"
#include "game/defence/Commander.h"
#include "game/defence/Soldier.h"
#include "game/enemies/Zombie.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/NavigationSystem.h"

#include "support/Tap.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cmath>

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
    ASSERT_TRUE(TestSupport::TapStartWave(game.Runtime()));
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
    ASSERT_TRUE(TestSupport::TapStartWave(game.Runtime()));
    ASSERT_TRUE(game.RunUntil([&] { return barrier.Health() == 0; }, 300.0f)) << "the wall held";
    EXPECT_EQ(barrier.BreakLevel(), static_cast<int>(barrier.parts.size()));
    ASSERT_TRUE(game.RunUntil([&] { return lostAt >= 0; }, 300.0f)) << "the tower stood, health " << tower.Health();
    EXPECT_NEAR(lostAt - fellAt, 3.0, 0.02);
    EXPECT_EQ(game.State(), Tolvane::Core::GameState::LOSE_SCREEN);
}

// The navigation mesh is made of square tiles. Were there ground between two tiles' sides that
// belonged to neither, a zombie whose step ended there would take the same step every frame after,
// never come nearer, and its wave could not end. Here a zombie is held just short of such a seam
// and its step sent onto every float around it, one frame at a time.
TEST(Battle, AZombieWhoseStepEndsOnTheSeamBetweenTwoMeshTilesWalksOn) {
    HeadlessGame game;
    game.LoadLevel();
    Engine::NavigationSystem& navigation = Engine::NavigationSystem::Of(game.Runtime());
    const Engine::NavMeshSettings& mesh = navigation.MeshSettings();
    const float tileWorld = static_cast<float>(mesh.tileSize) * mesh.cellSize;
    // The battlefield's bounds begin the first row of tiles; the zombie crosses into the third.
    const float seam = -game.Assets().battle->data.battlefieldRadius + 2.0f * tileWorld;

    Zombie& zombie = *game.Assets().battle->zombiePool->Get<Zombie>({-23.75f, 0.0f, seam - 1.5f}, glm::quat(1, 0, 0, 0));
    zombie.SetLevel(4);
    Engine::NavMeshAgent& agent = *zombie.Agent();
    const auto where = [&] { return navigation.World().AgentPosition(agent.Id()); };
    game.RunFor(0.5f);  // up to speed, heading for the tower over the seam
    ASSERT_GT(agent.Velocity().z, 0.3f);
    ASSERT_LT(where().z, seam - 0.2f);

    const float frame = 1.0f / 60.0f;
    float target = seam;
    for (int i = 0; i < 48; ++i) target = std::nextafter(target, -1000.0f);
    for (int i = 0; i <= 96; ++i, target = std::nextafter(target, 1000.0f)) {
        // Where it must stand for its next step to end on the target.
        const float from = target - agent.Velocity().z * frame;
        agent.Move({0.0f, 0.0f, from - where().z});
        game.RunFor(frame);
        ASSERT_GT(where().z, from + 0.5f * agent.Velocity().z * frame) << "a step onto z = " << target << " from " << from;
    }
    EXPECT_TRUE(game.RunUntil([&] { return zombie.CheckingEnemies(); }, 30.0f)) << "it reached the wall";
}

}  // namespace
