// The window and screenshot options of the game's executable.

#include "app/tolvane/CommandLine.h"

#include "engine/render/Texture.h"

#include "support/Program.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(WindowOptions, ReadsTheWindowSizeFullscreenAndScreenshot) {
    // The parser gets only the arguments, without a program name in front. It reports trouble
    // through the error text, so that is asserted empty before any option is trusted.
    const auto parsed = App::ParseCommandLine({"--window", "720x1280", "--fullscreen", "--screenshot", "shot.png", "--frames", "30"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.windowWidth, 720);
    EXPECT_EQ(parsed.options.windowHeight, 1280);
    EXPECT_TRUE(parsed.options.fullscreen);
    EXPECT_EQ(parsed.options.screenshot, std::filesystem::path("shot.png"));
    EXPECT_TRUE(App::ParseCommandLine({"--gles"}).options.gles);

    // An empty command line must parse to usable values. The screenshot is an optional path, hence
    // the test for its absence instead of for an empty string.
    const auto defaults = App::ParseCommandLine({});
    EXPECT_EQ(defaults.options.windowWidth, 540);
    EXPECT_EQ(defaults.options.windowHeight, 960);
    EXPECT_FALSE(defaults.options.screenshot);
    EXPECT_FALSE(defaults.options.gles);
    EXPECT_EQ(defaults.options.safeArea.top, 0);
    EXPECT_EQ(defaults.options.safeArea.bottom, 0);
}

TEST(WindowOptions, ReadsTheSafeAreaOfANotchAndAGestureBar) {
    // The first number is the top and the second the bottom. 70 + 48 = 118 is far below half of
    // 1170, so the pair is accepted.
    const auto parsed = App::ParseCommandLine({"--safe-area", "70,48", "--window", "540x1170"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.safeArea.top, 70);
    EXPECT_EQ(parsed.options.safeArea.bottom, 48);
    // Half of the window may go, whichever option comes first.
    EXPECT_TRUE(App::ParseCommandLine({"--window", "540x1000", "--safe-area", "300,200"}).error.empty());
    // 300 + 201 = 501 is one more than half of 1000, while the 500 above is just allowed. The
    // window height follows the safe area here, so the sum can only be judged against it once both
    // options are read.
    EXPECT_FALSE(App::ParseCommandLine({"--safe-area", "300,201", "--window", "540x1000"}).error.empty());
}

// Besides malformed numbers, this covers combinations whose parts are valid alone: a screenshot or
// --gles together with --headless, and a screenshot with no frame drawn.
TEST(WindowOptions, RefusesBadSizesAndScreenshotsThatCannotBeTaken) {
    const std::vector<std::vector<std::string>> refused{
        {"--window", "540"},          {"--window", "x960"},        {"--window", "10x10"},
        {"--window", "540x960x3"},    {"--window"},                {"--screenshot"},
        {"--screenshot", ""},         {"--screenshot", "a.png", "--headless"},
        {"--screenshot", "a.png", "--frames", "0"},
        {"--safe-area"},              {"--safe-area", "60"},       {"--safe-area", "60,"},
        {"--safe-area", "-1,40"},     {"--safe-area", "60,40,0"},  {"--safe-area", "a,b"},
        // TOP + BOTTOM overflowed an int and passed the half-window check.
        {"--safe-area", "2147483647,1"}, {"--safe-area", "1,2147483647"}, {"--safe-area", "2147483647,2147483647"},
        {"--gles", "--headless"},
    };
    for (const auto& arguments : refused) {
        const auto parsed = App::ParseCommandLine(arguments);
        // Some rows hold an option without its value, so the second argument is looked at only
        // when there is one.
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
    // A machine that cannot provide OpenGL skips the test. The status is checked first, so a
    // successful run that merely mentions OpenGL is still tested, and other failures reach the
    // assertion below.
    if (run.status != 0 && run.err.find("OpenGL") != std::string::npos) GTEST_SKIP() << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(shot, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height. A missing or shorter file makes the read fail, which the
    // assertion on the stream catches.
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    ASSERT_TRUE(in) << "no picture written";
    EXPECT_EQ(header[1], 'P');
    // The IHDR chunk holds the width and height, big-endian.
    const auto word = [&](size_t at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    // The width starts at byte 16 and the height at 20. 270 is stored as 0, 0, 1, 14, and 1 * 256
    // + 14 gives it back.
    EXPECT_EQ(word(16), 270);
    EXPECT_EQ(word(20), 480);
}

// The phone's renderer on the desktop: the game asked for OpenGL ES (Mesa held to ES 3.0) draws a
// battle as it does through desktop OpenGL.
TEST(WindowOptions, TheGameDrawnThroughOpenGlEsShowsTheSameBattle) {
    TestSupport::ScratchFolder folder{"gles"};
    // This changes the environment of the test process itself, so it stays set for tests that run
    // after this one in the same process.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    // The last run takes the Mesa entry alone through es[0], so it must stay first in this list.
    const std::vector<std::string> es{"MESA_GLES_VERSION_OVERRIDE=3.0", "TOLVANE_GLES="};
    // All runs share the seed, frame count and window size, which is what makes their pictures
    // comparable. Each name has its own data folder, so no run continues from the progress another
    // one saved.
    const auto battle = [&](const std::string& name, std::vector<std::string> extra, const std::vector<std::string>& environment) {
        const auto shot = folder.Path() / (name + ".png");
        // The built-in player starts the first wave: zombies walk in and are shot at, under the HUD.
        std::vector<std::string> arguments{"--autoplay", "--seed", "7", "--frames", "500", "--window", "270x480",
                                           "--screenshot", shot.string(), "--data-dir", (folder.Path() / name).string()};
        // The extra arguments go last, so the --frames 1 of the final run comes after the --frames
        // 500 given here.
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return std::pair{TestSupport::RunProgram(TOLVANE_GAME, arguments, folder.Path(), environment), shot};
    };
    const auto [desktopRun, desktopShot] = battle("desktop", {}, {"TOLVANE_GLES="});
    if (desktopRun.status != 0 && desktopRun.err.find("OpenGL") != std::string::npos) GTEST_SKIP() << desktopRun.err;
    ASSERT_EQ(desktopRun.status, 0) << desktopRun.err;
    // The reference picture must really come from desktop OpenGL; if this run used OpenGL ES too,
    // the comparison would set the renderer against itself.
    EXPECT_EQ(desktopRun.out.find("drawing with OpenGL ES"), std::string::npos) << desktopRun.out;
    const auto [esRun, esShot] = battle("es", {"--gles"}, es);
    // The text looked for is narrower than for the desktop run: OpenGL has just worked here, so
    // only a failure that names OpenGL ES is a reason to skip.
    if (esRun.status != 0 && esRun.err.find("OpenGL ES") != std::string::npos) GTEST_SKIP() << esRun.err;
    ASSERT_EQ(esRun.status, 0) << esRun.err;
    EXPECT_NE(esRun.out.find("drawing with OpenGL ES 3.0"), std::string::npos) << esRun.out;
    EXPECT_EQ(esRun.out.find("OpenGL reported"), std::string::npos) << esRun.out;

    std::string error;
    const auto desktop = Engine::Texture::Load(desktopShot, error);
    ASSERT_TRUE(desktop) << error;
    const auto phone = Engine::Texture::Load(esShot, error);
    ASSERT_TRUE(phone) << error;
    // The loop below indexes both pictures with the desktop's size, so unequal sizes must end the
    // test first.
    ASSERT_EQ(phone->Pixels().size(), desktop->Pixels().size());
    size_t differing = 0;
    // A pixel takes four values; the inner loop compares the first three and leaves the fourth
    // out.
    for (size_t i = 0; i < desktop->Pixels().size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(desktop->Pixels()[i + c] - phone->Pixels()[i + c]) > 8) {
                // Leaving the inner loop at the first channel that is too far off counts a pixel
                // once, however many of its channels differ.
                ++differing;
                break;
            }
    // For 270x480 there are 129600 pixels, and 129600 / 500 rounds down to 259, so at most 258 may
    // differ.
    EXPECT_LT(differing, desktop->Pixels().size() / 4 / 500) << "pixels that differ by more than 8 of 255; the pictures: "
                                                              << desktopShot << " " << esShot;

    // The environment asks for it as well as the option.
    const auto [environmentRun, environmentShot] = battle("environment", {"--frames", "1"}, {"TOLVANE_GLES=1", es[0]});
    // Nothing is skipped here: the earlier run has already drawn through OpenGL ES on this
    // machine, so a failure now is a real one.
    ASSERT_EQ(environmentRun.status, 0) << environmentRun.err;
    EXPECT_NE(environmentRun.out.find("drawing with OpenGL ES 3.0"), std::string::npos) << environmentRun.out;
}

}  // namespace
