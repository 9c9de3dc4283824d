// Campaigns of the built-in player read from their reports, as a designer reads them: over the
// first days of several campaigns the rules a player meets hold for it too, since it plays through
// the screen alone.

#include "content/DesignerData.h"
#include "content/GameAssets.h"

#include "support/Program.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDays = 4;

// The highest soldier level that stands, from a wave's "soldiersByLevel".
int HighestLevel(const nlohmann::json& soldiersByLevel) {
    int highest = 0;
    for (size_t level = 0; level < soldiersByLevel.size(); ++level)
        if (soldiersByLevel[level].get<int>() > 0) highest = static_cast<int>(level);
    return highest;
}

TEST(AutoplayCampaigns, NoSoldierStandsAboveTheDaysUnlocksAndALostWaveIsFollowedByItsMorning) {
    TestSupport::ScratchFolder folder{"campaign-rules"};
    std::vector<std::unique_ptr<TestSupport::RunningProgram>> runs;
    for (int seed = 1; seed <= 6; ++seed) {
        const auto at = folder.Path() / std::to_string(seed);
        std::filesystem::create_directories(at);
        runs.push_back(std::make_unique<TestSupport::RunningProgram>(
            TOLVANE_GAME,
            std::vector<std::string>{"--headless", "--autoplay", "--days", std::to_string(kDays), "--seed",
                                     std::to_string(seed), "--data-dir", (at / "data").string(), "--report",
                                     (at / "waves.json").string()},
            at));
    }
    // What the unlock table allows on a day, from the game's own table.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Content::GameAssets assets = Content::CreateGameAssets(runtime, Content::DesignerData{Content::DefaultAssetsFolder()});
    const auto unlockedOn = [&](int day) {
        assets.zoneManager.Day = day;
        return assets.soldierUnlockTable.GetLastUnlockedSoldierLevel();
    };

    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TestSupport::ProgramRun run = runs[static_cast<size_t>(seed - 1)]->Wait();
        ASSERT_EQ(run.status, 0) << run.err;
        const auto report =
            nlohmann::json::parse(TestSupport::ReadText(folder.Path() / std::to_string(seed) / "waves.json"));
        EXPECT_EQ(report.at("verdict"), "played");
        const auto& waves = report.at("waves");
        int buyingLevel = 1;  // soldiers bought come at the Soldier Level, which may run ahead of merges
        for (size_t i = 0; i < waves.size(); ++i) {
            const auto& wave = waves[i];
            const int day = wave.at("day");
            const int waveLevel = wave.at("waveLevel");
            SCOPED_TRACE("day " + std::to_string(day) + ", wave " + std::to_string(waveLevel));
            if (wave.at("gained").contains("Soldier Level")) buyingLevel += wave.at("gained").at("Soldier Level").get<int>();
            const int allowed = std::max(unlockedOn(day), buyingLevel);
            EXPECT_LE(HighestLevel(wave.at("after").at("soldiersByLevel")), allowed);
            if (wave.at("result") == "lost" && i + 1 < waves.size()) {
                EXPECT_EQ(waves[i + 1].at("waveLevel"), (day - 1) * 4 + 1) << "the lost day again from its morning";
            }
        }
    }
}

}  // namespace
