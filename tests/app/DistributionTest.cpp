// The game in the forms it leaves the build in: the shared library a phone's activity loads, and
// the game installed under a prefix (what the Debian package holds).

#include "support/Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::RunProgram;

// The state changes of a game that boots and starts its first level.
const std::vector<std::string> kStartsPlaying{"NONE => BOOTING", "BOOTING => LOADING", "LOADING => BEFORE_START",
                                              "BEFORE_START => IN_GAME"};

// The first of `lines` that `text` lacks in that order; empty when all are there.
std::string MissingInOrder(const std::string& text, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        // Each search starts where the last match began, so a line found only earlier in the text
        // counts as missing: with "BOOTING => LOADING" printed before "NONE => BOOTING", the
        // former is returned. The lines must differ, since a repeated one would match the same
        // place again.
        at = text.find(line, at);
        if (at == std::string::npos) return line;
    }
    return {};
}

TEST(GameLibrary, LoadedAndCalledAsThePhonesActivityDoesItPlaysHeadlessAndSaves) {
    TestSupport::ScratchFolder folder{"library"};
    const fs::path data = folder.Path() / "data";
    // The host gets the library's path first; what follows are the options meant for the game.
    const auto run = RunProgram(TOLVANE_LIBRARY_HOST,
                                {TOLVANE_GAME_LIBRARY, "--headless", "--frames", "300", "--data-dir", data.string()},
                                folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(MissingInOrder(run.out, kStartsPlaying), "") << run.out << run.err;
    EXPECT_TRUE(fs::exists(data / "saveData.tolvane")) << "the game in the library keeps its record where it is told";
}

// Two runs with different answers, 2 for a refused option and 0 for the help, show that the status
// comes from the game and is not a constant of the host. The usage of a refusal is looked for in
// the error output, the requested help in the normal one.
TEST(GameLibrary, ItsEntryReadsTheOptionsItIsGivenAndAnswersWithTheGamesStatus) {
    TestSupport::ScratchFolder folder{"library"};
    const auto refused = RunProgram(TOLVANE_LIBRARY_HOST, {TOLVANE_GAME_LIBRARY, "--frames", "-3"}, folder.Path());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("usage:"), std::string::npos) << refused.err;
    const auto help = RunProgram(TOLVANE_LIBRARY_HOST, {TOLVANE_GAME_LIBRARY, "--help"}, folder.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos) << help.out;
}

// Installs the build under `prefix`, as `cmake --install` does for a player.
void Install(const fs::path& prefix, const fs::path& folder) {
    // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper: the
    // calling test goes on and reports its own failures as well.
    const auto run = RunProgram(TOLVANE_CMAKE, {"--install", TOLVANE_BUILD_DIR, "--prefix", prefix.string()}, folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
}

// The installed game with no TOLVANE_ASSETS of the caller's, unless `assets` names one.
TestSupport::ProgramRun RunInstalled(const fs::path& prefix, const fs::path& folder, const std::string& assets = "") {
    // The data folder lies beside the prefix, not in it, so the record stays at the same path when
    // the prefix is moved and can be checked after the run.
    return RunProgram((prefix / "bin" / "tolvane").string(),
                      {"--headless", "--frames", "120", "--data-dir", (folder / "data").string()}, folder,
                      {"TOLVANE_ASSETS=" + assets});
}

TEST(InstalledGame, PutsItsProgramsDataAndMenuEntryUnderThePrefixAndStartsWhereverThePrefixIsMoved) {
    TestSupport::ScratchFolder folder{"install"};
    const fs::path first = folder.Path() / "first";
    Install(first, folder.Path());
    for (const char* file : {"bin/tolvane", "bin/tolvane-save", "share/tolvane/zones.json",
                             "share/tolvane/upgrades/FireRate.json", "share/tolvane/sounds/coin.wav",
                             "share/applications/tolvane.desktop", "share/icons/hicolor/scalable/apps/tolvane.svg",
                             "share/icons/hicolor/256x256/apps/tolvane.png", "share/man/man6/tolvane.6.gz",
                             "share/man/man6/tolvane-save.6.gz", "share/doc/tolvane/copyright"})
        EXPECT_TRUE(fs::exists(first / file)) << file;

    const fs::path moved = folder.Path() / "moved";
    fs::rename(first, moved);
    const auto run = RunInstalled(moved, folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(MissingInOrder(run.out, kStartsPlaying), "") << run.out << run.err;
    const auto check = RunProgram((moved / "bin" / "tolvane-save").string(),
                                  {"check", (folder.Path() / "data" / "saveData.tolvane").string()}, folder.Path());
    EXPECT_EQ(check.status, 0) << check.out << check.err;
}

TEST(InstalledGame, ReadsTheDataInstalledBesideItUnlessTolvaneAssetsNamesAnotherFolder) {
    TestSupport::ScratchFolder folder{"install"};
    const fs::path prefix = folder.Path() / "prefix";
    Install(prefix, folder.Path());
    // The path is compared as text with the game's message, so links in it are resolved here.
    // canonical throws for a path that does not exist, so this must follow the install.
    const fs::path installedData = fs::canonical(prefix / "share" / "tolvane");
    // One missing file tells the data folders apart: a game that read the build's data instead of
    // the installed copy would still start, and the expected status 1 would not come.
    fs::remove(installedData / "zones.json");

    const auto broken = RunInstalled(prefix, folder.Path());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find((installedData / "zones.json").string() + ": cannot be opened"), std::string::npos)
        << "the installed game reads its own data, and says which file is missing:\n" << broken.err;

    // The prefix is still without zones.json, so a start can only come from the folder named in
    // TOLVANE_ASSETS.
    const auto overridden = RunInstalled(prefix, folder.Path(), TOLVANE_ASSETS_DIR);
    EXPECT_EQ(overridden.status, 0) << overridden.err;
    EXPECT_NE(overridden.out.find("BEFORE_START => IN_GAME"), std::string::npos) << overridden.out;
}

// A copy installed from this build must not fall back to the source tree's data, which is there
// on the build machine only: a broken install would look fine where it was made.
TEST(InstalledGame, WithoutItsDataSaysWhereItShouldBeAndDoesNotPlayOnTheSourceTrees) {
    TestSupport::ScratchFolder folder{"install"};
    const fs::path prefix = folder.Path() / "prefix";
    Install(prefix, folder.Path());
    const fs::path installedData = fs::canonical(prefix / "share" / "tolvane");
    fs::remove_all(installedData);

    const auto run = RunInstalled(prefix, folder.Path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.out.find("BEFORE_START => IN_GAME"), std::string::npos) << "it played on other data:\n" << run.out;
    EXPECT_NE(run.err.find("the game's data is missing: there is no folder " + installedData.string()), std::string::npos)
        << run.err;
}

}  // namespace
