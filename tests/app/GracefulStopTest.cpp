// Stopping the game from outside (Ctrl-C, SIGTERM) ends it as closing it does: nothing lost.

#include "game/core/save/format/SaveDataReader.h"

#include "support/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

using TestSupport::RunningProgram;

TEST(GracefulStop, CtrlCAndSigtermEndAnAutoplayAfterItsFrameWithTheSaveTheReportAndTheSummary) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        // Made anew for each signal, so the second run can't pass on the record or report that the
        // first one left.
        TestSupport::ScratchFolder folder{"stop"};
        const auto data = folder.Path() / "data";
        const auto report = folder.Path() / "waves.json";
        // No limit: only the signal ends it.
        RunningProgram game{TOLVANE_GAME,
                            {"--headless", "--autoplay", "--seed", "3", "--data-dir", data.string(), "--report",
                             report.string()},
                            folder.Path()};
        // The signal has to wait for a cleared wave: the checks below want at least one wave in
        // the report and a saved wave level of 2 or more, which a game stopped earlier would not
        // have.
        ASSERT_TRUE(game.WaitForOutput("morning wave cleared", 300.0));
        game.Signal(signal);
        const auto run = game.Wait();

        // A process killed by the signal's default action would not exit with 0, so this shows
        // that the game handled it.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(" received: the game stops after this frame"), std::string::npos);
        EXPECT_NE(run.out.find("autoplay report"), std::string::npos) << "the closing summary";
        EXPECT_NE(run.out.find("report of "), std::string::npos);
        const auto waves = nlohmann::json::parse(TestSupport::ReadText(report)).at("waves");
        ASSERT_GE(waves.size(), 1u);
        // What the player had at the stop is what the next start finds.
        std::string error;
        const std::string bytes = TestSupport::ReadText(data / "saveData.tolvane");
        const auto record = Tolvane::Core::SaveDataReader::Read(
            std::vector<std::byte>(reinterpret_cast<const std::byte*>(bytes.data()),
                                   reinterpret_cast<const std::byte*>(bytes.data()) + bytes.size()),
            error);
        ASSERT_TRUE(record) << error;
        // The last match is taken, as the closing summary is what counts. The searched text is 22
        // characters long, so the number starts 22 after the match, and atoi stops at the first
        // character that is not a digit.
        const auto holdings = run.out.rfind("holdings:       money ");
        ASSERT_NE(holdings, std::string::npos) << run.out;
        EXPECT_EQ(record->Money, std::atoi(run.out.c_str() + holdings + 22)) << run.out.substr(holdings, 60);
        EXPECT_GE(record->WaveLevel, 2);
        const auto settings = nlohmann::json::parse(TestSupport::ReadText(data / "settings.json"));
        // Money and wave level are held in the settings as well as in the record; both files must
        // agree after the stop.
        EXPECT_EQ(settings.at("ints").at("VRK_Money"), record->Money);
        EXPECT_EQ(settings.at("ints").at("VRK_WaveLevel"), record->WaveLevel);
    }
}

}  // namespace

namespace {

TEST(GracefulStop, TheWindowedGameStopsTheSameWay) {
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY are treated alike. GTEST_SKIP returns from the test, so no
    // game is started.
    if (!display || !*display) GTEST_SKIP() << "no display to open the window on";
    TestSupport::ScratchFolder folder{"stop-window"};
    const auto data = folder.Path() / "data";
    RunningProgram game{TOLVANE_GAME, {"--window", "270x480", "--ads", "off", "--data-dir", data.string()}, folder.Path()};
    if (!game.WaitForOutput("BEFORE_START => IN_GAME", 120.0)) {
        // The level did not start in time or the game ended first. Wait collects its error output,
        // which decides the outcome: a message naming OpenGL skips the test, anything else fails
        // it.
        const auto run = game.Wait();
        if (run.err.find("OpenGL") != std::string::npos) GTEST_SKIP() << run.err;
        FAIL() << "the level did not start: " << run.err;
    }
    game.Signal(SIGTERM);
    const auto run = game.Wait();
    EXPECT_EQ(run.status, 0) << run.err;
    const auto stop = run.out.find("SIGTERM received: the game stops after this frame");
    ASSERT_NE(stop, std::string::npos) << run.out;
    // Searched from the stop message onwards, so a save made earlier during play does not count.
    EXPECT_NE(run.out.find("Data Saved", stop), std::string::npos) << "saved on the way out";
    EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
}

}  // namespace
