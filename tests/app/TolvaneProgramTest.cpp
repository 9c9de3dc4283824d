// The game's executable as a player or a script starts it.

#include "app/tolvane/CommandLine.h"

#include "support/Program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using TestSupport::RunProgram;

// Starts the game's executable with different command lines and judges it by its exit status and
// captured output, and calls the command-line parser directly for the option values. Status 0
// means a finished run or a printed help text, and 2 a refused command line. The tests that start
// the program share no state: they make their own scratch folder, and the runs that play a level
// also put the game's data in it.
TEST(TolvaneProgram, HeadlessRunBootsLoadsTheLevelAndExitsCleanly) {
    TestSupport::ScratchFolder folder{"program"};
    const auto data = folder.Path() / "data";
    const auto run = RunProgram(TOLVANE_GAME, {"--headless", "--seconds", "5", "--data-dir", data.string()}, folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> transitions{"NONE => BOOTING", "BOOTING => LOADING", "LOADING => BEFORE_START",
                                               "BEFORE_START => IN_GAME"};
    // The search goes on from where the last transition was found, so the four must come in this
    // order, with other output allowed between them. Once one is missing, `at` is npos and the
    // later searches fail too, so the first failure is the one to read.
    size_t at = 0;
    for (const auto& line : transitions) {
        at = run.out.find(line, at);
        EXPECT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << run.out;
    }
}

TEST(TolvaneProgram, BadCommandLinesAreRefusedWithAReason) {
    TestSupport::ScratchFolder folder{"program"};
    // Unknown options, missing values, a negative count, words for numbers, text left over after a
    // number ("1x") and an empty path are refused. The last row is refused as a combination:
    // `--show-ad banner` is valid alone, and so is `--ads off`.
    const std::vector<std::vector<std::string>> refused{
        {"--bogus"}, {"--frames"}, {"--frames", "-3"}, {"--seconds", "soon"}, {"--seed", "1x"}, {"--data-dir", ""},
        {"--ads", "sometimes"}, {"--ads"}, {"--show-ad", "popup"}, {"--show-ad", "banner", "--ads", "off"},
    };
    for (const auto& arguments : refused) {
        const auto run = RunProgram(TOLVANE_GAME, arguments, folder.Path());
        EXPECT_EQ(run.status, 2) << arguments[0];
        // The reason and the usage text go to the error output, whereas the help that was asked
        // for is looked for in the normal output.
        EXPECT_NE(run.err.find("tolvane: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

TEST(TolvaneProgram, HelpListsTheOptions) {
    TestSupport::ScratchFolder folder{"program"};
    const auto run = RunProgram(TOLVANE_GAME, {"--help"}, folder.Path());
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--data-dir", "--seed", "--ads", "--show-ad", "--offline"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, ReadsEveryOptionAndItsValue) {
    const auto parsed = App::ParseCommandLine(
        {"--headless", "--frames", "120", "--seconds", "2.5", "--data-dir", "saves", "--seed", "42"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 120);
    // 2.5 has an exact binary form, so comparing without a tolerance is sound here.
    EXPECT_EQ(parsed.options.seconds, 2.5);
    EXPECT_EQ(parsed.options.dataDirectory, std::filesystem::path("saves"));
    EXPECT_EQ(parsed.options.seed, 42u);
}

TEST(TolvaneProgram, WithAdsOffTheGameFindsNoAdvertBridgeAndPlaysOn) {
    TestSupport::ScratchFolder folder{"program"};
    const auto data = folder.Path() / "data";
    const auto run = RunProgram(TOLVANE_GAME, {"--headless", "--seconds", "2", "--ads", "off", "--offline", "--data-dir", data.string()},
                                folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    // The match is to the character, the two leading spaces included, so rewording this log line
    // breaks the test.
    EXPECT_NE(run.out.find("  init  error!java.lang.ClassNotFoundException: org.tolvane.game.AdManager"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("BEFORE_START => IN_GAME"), std::string::npos) << "the level loads without adverts";
}

TEST(CommandLine, ReadsTheAdvertAndNetworkOptions) {
    struct Case {
        std::vector<std::string> arguments;
        App::Ads ads;
        std::optional<App::AdPreview> showAd;
        bool offline;
    };
    // The first row passes no arguments and so pins the defaults: adverts on, no preview, network
    // on.
    const Case cases[] = {
        {{}, App::Ads::On, std::nullopt, false},
        {{"--ads", "on"}, App::Ads::On, std::nullopt, false},
        {{"--ads", "off", "--offline"}, App::Ads::Off, std::nullopt, true},
        {{"--ads", "unfilled", "--show-ad", "rewarded"}, App::Ads::Unfilled, App::AdPreview::Rewarded, false},
        {{"--show-ad", "interstitial"}, App::Ads::On, App::AdPreview::Interstitial, false},
        {{"--show-ad", "banner"}, App::Ads::On, App::AdPreview::Banner, false},
    };
    for (const Case& c : cases) {
        const auto parsed = App::ParseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.ads, c.ads);
        EXPECT_EQ(parsed.options.showAd, c.showAd);
        EXPECT_EQ(parsed.options.offline, c.offline);
    }
}

}  // namespace
