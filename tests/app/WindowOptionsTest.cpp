// The window and screenshot options of the game's executable.

#include "app/tolvane/CommandLine.h"

#include "support/Program.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(WindowOptions, ReadsTheWindowSizeFullscreenAndScreenshot) {
    const auto parsed = App::ParseCommandLine({"--window", "720x1280", "--fullscreen", "--screenshot", "shot.png", "--frames", "30"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.windowWidth, 720);
    EXPECT_EQ(parsed.options.windowHeight, 1280);
    EXPECT_TRUE(parsed.options.fullscreen);
    EXPECT_EQ(parsed.options.screenshot, std::filesystem::path("shot.png"));

    const auto defaults = App::ParseCommandLine({});
    EXPECT_EQ(defaults.options.windowWidth, 540);
    EXPECT_EQ(defaults.options.windowHeight, 960);
    EXPECT_FALSE(defaults.options.screenshot);
    EXPECT_EQ(defaults.options.safeArea.top, 0);
    EXPECT_EQ(defaults.options.safeArea.bottom, 0);
}

TEST(WindowOptions, ReadsTheSafeAreaOfANotchAndAGestureBar) {
    const auto parsed = App::ParseCommandLine({"--safe-area", "70,48", "--window", "540x1170"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.safeArea.top, 70);
    EXPECT_EQ(parsed.options.safeArea.bottom, 48);
    // Half of the window may go, whichever option comes first.
    EXPECT_TRUE(App::ParseCommandLine({"--window", "540x1000", "--safe-area", "300,200"}).error.empty());
    EXPECT_FALSE(App::ParseCommandLine({"--safe-area", "300,201", "--window", "540x1000"}).error.empty());
}

TEST(WindowOptions, RefusesBadSizesAndScreenshotsThatCannotBeTaken) {
    const std::vector<std::vector<std::string>> refused{
        {"--window", "540"},          {"--window", "x960"},        {"--window", "10x10"},
        {"--window", "540x960x3"},    {"--window"},                {"--screenshot"},
        {"--screenshot", ""},         {"--screenshot", "a.png", "--headless"},
        {"--screenshot", "a.png", "--frames", "0"},
        {"--safe-area"},              {"--safe-area", "60"},       {"--safe-area", "60,"},
        {"--safe-area", "-1,40"},     {"--safe-area", "60,40,0"},  {"--safe-area", "a,b"},
    };
    for (const auto& arguments : refused) {
        const auto parsed = App::ParseCommandLine(arguments);
        EXPECT_FALSE(parsed.error.empty()) << arguments[0] << (arguments.size() > 1 ? " " + arguments[1] : "");
    }
}

TEST(WindowOptions, AScreenshotRunWritesAPngOfTheRequestedSize) {
    TestSupport::ScratchFolder folder{"screenshot"};
    // The display's libraries (SDL, D-Bus, Mesa's drivers) keep allocations that are not ours;
    // a sanitizer build of the game must not fail on them. The engine's own are checked in-process.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const auto shot = folder.Path() / "shot.png";
    const auto run = TestSupport::RunProgram(
        TOLVANE_GAME, {"--screenshot", shot.string(), "--frames", "20", "--window", "270x480", "--data-dir", (folder.Path() / "data").string()},
        folder.Path());
    if (run.status != 0 && run.err.find("OpenGL") != std::string::npos) GTEST_SKIP() << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(shot, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    ASSERT_TRUE(in) << "no picture written";
    EXPECT_EQ(header[1], 'P');
    // The IHDR chunk holds the width and height, big-endian.
    const auto word = [&](size_t at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(word(16), 270);
    EXPECT_EQ(word(20), 480);
}

}  // namespace
