// The autoplay's wave report, as a designer asks the game for it.

#include "support/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using TestSupport::RunProgram;

TEST(AutoplayReport, OneDayGivesFourWavesInOrderWithConsistentNumbers) {
    TestSupport::ScratchFolder folder{"report"};
    const auto report = folder.Path() / "waves.json";
    const auto run = RunProgram(TOLVANE_GAME,
                                {"--headless", "--autoplay", "--days", "1", "--seed", "7", "--data-dir",
                                 (folder.Path() / "data").string(), "--report", report.string()},
                                folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(TestSupport::ReadText(report));
    const auto& waves = json.at("waves");
    ASSERT_GE(waves.size(), 4u) << json.dump(2);

    // The day's four waves end the report (a loss repeats the day from its morning).
    const size_t first = waves.size() - 4;
    int previousMoneyAfter = -1;
    for (size_t i = first; i < waves.size(); ++i) {
        const auto& wave = waves[i];
        SCOPED_TRACE(wave.dump());
        EXPECT_EQ(wave.at("day"), 1);
        EXPECT_EQ(wave.at("waveLevel"), static_cast<int>(i - first + 1));
        EXPECT_EQ(wave.at("result"), "cleared");
        EXPECT_GT(wave.at("zombies").get<int>(), 0);
        EXPECT_EQ(wave.at("kills"), wave.at("zombies"));
        EXPECT_GE(wave.at("healthPower").get<int>(), wave.at("power").get<int>());
        EXPECT_GT(wave.at("baseMaxHealth").get<int>(), 0);
        EXPECT_GT(wave.at("healthSeconds").get<int>(), 0);
        EXPECT_GT(wave.at("duration").get<double>(), 0.0);
        EXPECT_GT(wave.at("towerHealth").get<int>(), 0);
        EXPECT_LE(wave.at("towerHealth").get<int>(), wave.at("towerMaxHealth").get<int>());
        EXPECT_LE(wave.at("barrierHealth").get<int>(), wave.at("barrierMaxHealth").get<int>());
        // Between two waves the cleared wave's reward is paid: the player never holds less.
        if (previousMoneyAfter >= 0) {
            EXPECT_GE(wave.at("before").at("money").get<int>(), previousMoneyAfter);
        }
        previousMoneyAfter = wave.at("after").at("money").get<int>();
        EXPECT_FALSE(wave.at("after").at("soldiersByLevel").empty());
    }
    EXPECT_NE(run.out.find("report of "), std::string::npos) << run.out;
}

TEST(AutoplayReport, AReportThatCannotBeWrittenFailsWithAReason) {
    TestSupport::ScratchFolder folder{"report"};
    const auto report = folder.Path() / "no such folder" / "waves.json";
    const auto run = RunProgram(TOLVANE_GAME,
                                {"--headless", "--autoplay", "--days", "1", "--seconds", "1", "--data-dir",
                                 (folder.Path() / "data").string(), "--report", report.string()},
                                folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tolvane: cannot write the report: "), std::string::npos) << run.err;
}

}  // namespace
