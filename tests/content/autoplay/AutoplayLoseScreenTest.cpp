// The autoplay at the lose screen of a real level: one revive a day, then the continue.

#include "content/AutoplayPlayer.h"
#include "content/AutoplayProfile.h"

#include "game/defence/Tower.h"
#include "game/ui/screens/LoseScreen.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using Tolvane::Core::GameState;

// Both falls happen in one wave. The first is answered by a revive that leaves the wave running at
// level 2, the second by a continue that sets the level back to 1, so they end as one revival, one
// loss and a single wave report.
TEST(AutoplayAtTheLoseScreen, RevivesTheFirstFallOfADayAndContinuesAfterTheSecond) {
    SaveData record;
    record.WaveLevel = 2;
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    auto& player = Content::StartAutoplay(game.Runtime(), game.Assets(), {.days = 1, .print = {}, .loseScreenWait = 0.5f});
    Engine::Runtime& runtime = game.Runtime();
    // A failed ASSERT returns only from this lambda, which must therefore return void. The wait
    // for a running wave comes before the hit, so the tower falls during a wave and not before it.
    const auto topple = [&] {
        Tower* tower = runtime.FindObjectOfType<Tower>();
        ASSERT_NE(tower, nullptr);
        ASSERT_TRUE(game.RunUntil([&] { return player.Waves().Running(); }, 10.0f)) << "the noon wave starts";
        // A hit of exactly the remaining health brings the tower down in one blow, whatever its
        // level.
        tower->Hit(tower->Health());
        ASSERT_TRUE(game.RunUntil([&] { return game.State() == GameState::LOSE_SCREEN; }, 5.0f));
    };

    topple();
    ASSERT_TRUE(game.RunUntil([&] { return game.State() == GameState::IN_GAME; }, 10.0f)) << "revived";
    EXPECT_EQ(player.Counts().revivals, 1);
    EXPECT_EQ(player.Counts().losses, 0);
    EXPECT_EQ(game.Record().WaveLevel, 2) << "the wave goes on";
    EXPECT_TRUE(player.Waves().Running());

    // The same wave's second fall: no second revive that day.
    Tower* tower = runtime.FindObjectOfType<Tower>();
    tower->Hit(tower->Health());
    ASSERT_TRUE(game.RunUntil([&] { return game.State() == GameState::LOSE_SCREEN; }, 5.0f));
    ASSERT_TRUE(game.RunUntil([&] { return runtime.FindObjectOfType<LoseScreen>() == nullptr; }, 10.0f)) << "continued";
    EXPECT_EQ(player.Counts().revivals, 1);
    EXPECT_EQ(player.Counts().losses, 1);
    EXPECT_EQ(game.Record().WaveLevel, 1) << "back to the day's morning";
    // The revive carried on the same wave, so no second report was opened. The ASSERT also keeps
    // front() from being called on an empty list.
    ASSERT_EQ(player.Waves().Waves().size(), 1u);
    const auto& wave = player.Waves().Waves().front();
    EXPECT_EQ(wave.before.waveLevel, 2);
    EXPECT_EQ(wave.outcome, Content::WaveReport::Outcome::Lost);
    EXPECT_TRUE(wave.revived);
}

// A lost day starts again from its morning, which is prepared for again: the tools the player has
// by then go on the upgrades panel before the wave, as they did the first time.
TEST(AutoplayAtTheLoseScreen, PreparesTheMorningOfALostDayAgain) {
    SaveData record;
    record.WaveLevel = 4 * 19 + 1;  // day 20: no day caps left
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    auto& player = Content::StartAutoplay(game.Runtime(), game.Assets(),
                                          {.days = 1, .print = {}, .loseScreenWait = 0.5f,
                                           .profile = *Content::FindAutoplayProfile("never-ads")});
    ASSERT_TRUE(game.RunUntil([&] { return player.Waves().Running(); }, 20.0f)) << "the morning wave starts";
    Tower* tower = game.Runtime().FindObjectOfType<Tower>();
    ASSERT_NE(tower, nullptr);
    tower->Hit(tower->Health());
    ASSERT_TRUE(game.RunUntil([&] { return player.Counts().losses == 1; }, 10.0f)) << "continued from the morning";
    game.Assets().saveData.AddTools(1000);
    const int32_t tools = game.Record().Tools;
    ASSERT_TRUE(game.RunUntil([&] { return player.Waves().Running(); }, 30.0f)) << "the morning again";
    EXPECT_LT(game.Record().Tools, tools) << "spent on the upgrades panel before the wave";
    EXPECT_EQ(game.Record().WaveLevel, 4 * 19 + 1);
}

}  // namespace
