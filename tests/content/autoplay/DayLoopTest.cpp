#include "DayLoopFixture.h"

#include "game/progression/AreaClearHandler.h"
#include "game/progression/LightController.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "support/Tap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using DayLoopTest::Game;

TEST(DayLoop, FourWavesInOneSceneThenTheClaimLoadsTheNextDay) {
    Game game;
    game.LoadLevel();
    ASSERT_TRUE(game.controls);
    EXPECT_TRUE(game.controls->CanStartWave());
    const int32_t money = game.assets->saveData.Value().Money;
    // Only three waves go through this loop, because the fourth ends the day: it leads to the
    // claim button and not to another start button.
    for (int32_t wave = 1; wave <= 3; ++wave) {
        ASSERT_TRUE(game.controls->CanStartWave()) << "wave " << wave;
        ASSERT_TRUE(TestSupport::TapOnceShowing(game.runtime, *game.controls->startWaveButton)) << "wave " << wave;
        EXPECT_FALSE(game.controls->CanStartWave()) << "the control hides once pressed";
        ASSERT_TRUE(game.RunUntil([&] { return game.Wave() == wave + 1; }, 30.0f)) << "time lapse after wave " << wave;
        // The wave number moves on before the start button is back, so the button gets a second of
        // its own to reappear; tapping straight after the number changed could come too early.
        ASSERT_TRUE(game.RunUntil([&] { return game.controls->CanStartWave(); }, 1.0f));
    }
    EXPECT_EQ(game.levelLoads, 1) << "a day's waves share one scene";
    EXPECT_GT(game.assets->saveData.Value().Money, money) << "wave rewards";
    EXPECT_TRUE(Engine::RenderSettings::Of(game.runtime).fog);

    ASSERT_TRUE(TestSupport::TapOnceShowing(game.runtime, *game.controls->startWaveButton));
    ASSERT_TRUE(game.RunUntil([&] { return game.controls->CanClaim(); }, 30.0f));
    EXPECT_EQ(game.controls->areaClear->dayText->text, "DAY 1\nCOMPLETED");
    const int32_t beforeClaim = game.assets->saveData.Value().Money;
    ASSERT_TRUE(TestSupport::TapOnceShowing(game.runtime, *game.controls->claimButton));
    // The reward is not paid by the tap itself. The balance is compared again once the next scene
    // has loaded, when exactly 200 more must be there.
    EXPECT_EQ(game.assets->saveData.Value().Money, beforeClaim) << "the coins are still flying";
    ASSERT_TRUE(game.RunUntil([&] { return game.levelLoads == 2; }, 10.0f));
    EXPECT_EQ(game.Wave(), 5);
    EXPECT_EQ(game.assets->zoneManager.Day, 2);
    EXPECT_EQ(game.assets->saveData.Value().Money, beforeClaim + 200);
}

TEST(DayLoop, BadDesignerDataNamesTheFileAndKey) {
    const auto folder = std::filesystem::path{::testing::TempDir()} / "dayflow-bad";
    std::filesystem::create_directories(folder / "dayflow");
    std::ifstream in{Content::DefaultAssetsFolder() / "dayflow" / "dayflow.json"};
    nlohmann::json json = nlohmann::json::parse(in);
    // Taking one colour out leaves three, a list that is still valid JSON, so the refusal has to
    // come from the check of the design and not from the parser.
    json["fogColors"]["value"].erase(0);
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the loader opens the file.
    std::ofstream{folder / "dayflow" / "dayflow.json"} << json.dump();
    try {
        Content::LoadDayFlowDesign(Content::DesignerData{folder});
        FAIL() << "three fog colours were accepted";
    } catch (const Content::DesignerDataError& error) {
        EXPECT_NE(std::string(error.what()).find("fogColors"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("dayflow.json"), std::string::npos) << error.what();
    }
}

TEST(Autoplay, PlaysTwoDaysClaimingThreefoldWhenAVideoIsOffered) {
    Game game;
    std::vector<std::string> lines;
    // The player starts before any level is loaded, so it has to find the day loop by itself once
    // the scene appears.
    auto& player = Content::StartAutoplay(game.runtime, *game.assets,
                                          {.days = 2, .print = [&](const std::string& line) { lines.push_back(line); }});
    game.LoadLevel();
    ASSERT_TRUE(game.RunUntil([&] { return player.Finished(); }, 600.0f));
    EXPECT_TRUE(game.runtime.GetApplication().quitRequested);
    const auto& counts = player.Counts();
    EXPECT_EQ(counts.daysClaimed, 2);
    EXPECT_EQ(counts.wavesStarted, 8);
    EXPECT_EQ(counts.wavesCleared, 8);
    EXPECT_EQ(counts.threefoldClaims, 2);
    EXPECT_EQ(counts.losses, 0);
    EXPECT_EQ(game.Wave(), 9);
    EXPECT_FALSE(lines.empty());
    EXPECT_NE(player.Report().find("days claimed:   2 (2 threefold"), std::string::npos) << player.Report();

    const auto& waves = player.Waves().Waves();
    ASSERT_EQ(waves.size(), 8u);
    for (size_t i = 0; i < waves.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        EXPECT_EQ(waves[i].before.waveLevel, static_cast<int32_t>(i + 1));
        // Integer division groups the waves by four: i = 3 gives day 1, i = 4 gives day 2.
        EXPECT_EQ(waves[i].before.day, static_cast<int32_t>(i / 4 + 1));
        EXPECT_EQ(waves[i].outcome, Content::WaveReport::Outcome::Cleared);
        EXPECT_GT(waves[i].after.gameTime, waves[i].before.gameTime);
    }
}

TEST(Autoplay, ClaimsPlainlyWithoutAVideoAndContinuesAfterALoss) {
    Game game;
    game.ads.SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::NotReady);
    int losses = 0;
    // The counter is touched only when the wave is 2, thanks to the short circuit. The first noon
    // sees 0 and is lost, the replayed noon sees 1 and is cleared.
    game.lose = [&](int32_t wave) { return wave == 2 && losses++ == 0; };  // the first noon is lost once
    auto& player = Content::StartAutoplay(game.runtime, *game.assets, {.days = 1, .print = {}});
    game.LoadLevel();
    ASSERT_TRUE(game.RunUntil([&] { return player.Finished(); }, 600.0f));
    EXPECT_EQ(player.Counts().losses, 1);
    EXPECT_EQ(player.Counts().plainClaims, 1);
    EXPECT_EQ(player.Counts().threefoldClaims, 0);
    // Two waves before the loss and four in the replayed day make six; a loss goes back to wave 1,
    // not to the wave that was lost.
    EXPECT_EQ(player.Counts().wavesStarted, 6) << "morning, lost noon, then the day again from its morning";
    EXPECT_EQ(game.Wave(), 5);

    std::vector<std::pair<int32_t, Content::WaveReport::Outcome>> fought;
    // The order matters as much as the counts here: the list shows that the lost noon is followed
    // by a new morning.
    for (const auto& wave : player.Waves().Waves()) fought.emplace_back(wave.before.waveLevel, wave.outcome);
    using enum Content::WaveReport::Outcome;
    const std::vector<std::pair<int32_t, Content::WaveReport::Outcome>> expected{
        {1, Cleared}, {2, Lost}, {1, Cleared}, {2, Cleared}, {3, Cleared}, {4, Cleared}};
    EXPECT_EQ(fought, expected);
}

TEST(Autoplay, APlayerWhoNeverWatchesAdvertsClaimsPlainlyThoughAVideoIsOffered) {
    Game game;
    auto& player = Content::StartAutoplay(game.runtime, *game.assets,
                                          {.days = 1, .print = {}, .profile = *Content::FindAutoplayProfile("never-ads")});
    game.LoadLevel();
    ASSERT_TRUE(game.RunUntil([&] { return player.Finished(); }, 600.0f));
    EXPECT_EQ(player.Counts().plainClaims, 1);
    EXPECT_EQ(player.Counts().threefoldClaims, 0);
    EXPECT_EQ(player.Counts().advertsAsked, 0);
    // The ad host keeps its own count, so this holds even if the player's count of adverts were
    // wrong.
    EXPECT_EQ(game.ads.ShownCount(Engine::AdvertKind::Rewarded), 0);
    EXPECT_NE(player.Report().find("player:         never-ads, 0 rewarded adverts"), std::string::npos) << player.Report();
}

TEST(Autoplay, CountsTheLastDayOfTheCampaignAsClaimed) {
    Game game;
    auto& player = Content::StartAutoplay(game.runtime, *game.assets, {.days = 1, .print = {}});
    // With four waves to a day, four times the number of days is the last wave there is.
    game.LoadLevel(4 * game.assets->zoneManager.NumberOfDays);  // the campaign's last night
    ASSERT_TRUE(game.RunUntil([&] { return player.Finished(); }, 600.0f));
    EXPECT_EQ(player.Counts().daysClaimed, 1);
    // The wave number falls back to 1 here where it otherwise rises by one, so a claim cannot be
    // recognised by a growing number alone.
    EXPECT_EQ(game.Wave(), 1) << "the campaign starts over";
}

TEST(Autoplay, GivesUpOnADayLostTooOften) {
    Game game;
    // Unlike a loss that happens once, this one comes back on each replay, so the day can never be
    // finished and the limit of three losses has to end the run.
    game.lose = [](int32_t wave) { return wave == 3; };  // every evening of the first day is lost
    auto& player = Content::StartAutoplay(game.runtime, *game.assets,
                                          {.days = 2, .print = {}, .loseScreenWait = 0.5f, .lossesBeforeGivingUp = 3});
    game.LoadLevel();
    ASSERT_TRUE(game.RunUntil([&] { return player.Finished(); }, 600.0f));
    EXPECT_EQ(player.Ending(), Content::AutoplayPlayer::Verdict::Defeated);
    EXPECT_EQ(player.Counts().losses, 3);
    // Each attempt fights waves 1, 2 and 3 before it is lost, so three attempts leave nine
    // reports.
    EXPECT_EQ(player.Waves().Waves().size(), 9u) << "three times morning, noon and the lost evening";
}

TEST(Autoplay, GivesUpOnAWaveThatDoesNotEndAndSaysWhatIsLeft) {
    Game game;
    // The wave would last far beyond both the 30 s the player allows it and the 60 s this test
    // waits, so only the player's own limit can end the run.
    game.waveSeconds = 1.0e6f;
    std::vector<std::string> lines;
    auto& player = Content::StartAutoplay(
        game.runtime, *game.assets,
        {.days = 1, .print = [&](const std::string& line) { lines.push_back(line); }, .longestWave = 30.0f});
    game.LoadLevel();
    ASSERT_TRUE(game.RunUntil([&] { return player.Finished(); }, 60.0f));
    EXPECT_EQ(player.Ending(), Content::AutoplayPlayer::Verdict::Stalled);
    EXPECT_TRUE(game.runtime.GetApplication().quitRequested);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("autoplay: the morning wave of day 1 has not ended after 30 s: 0 zombies alive, "),
              std::string::npos) << lines.back();
}

TEST(Autoplay, GivesUpWhenNoLevelHasADayLoop) {
    Game game;
    auto& player = Content::StartAutoplay(game.runtime, *game.assets, {.days = 1, .print = {}, .stallTime = 5.0f});
    // No level is loaded, so the runtime stays in the empty Boot scene and the 5 s stall time runs
    // out well within these 10 s.
    ASSERT_TRUE(game.RunUntil([&] { return player.Finished(); }, 10.0f));
    EXPECT_EQ(player.Ending(), Content::AutoplayPlayer::Verdict::NothingToPlay);
}

}  // namespace
