// tolvane-manual: writes the manual page of `tolvane` or `tolvane-save` from its --help, at build
// time (app/CMakeLists.txt): tolvane-manual PROGRAM FILE

#include "app/tolvane-manual/ManualPage.h"
#include "app/tolvane-save/SaveTool.h"
#include "app/tolvane/CommandLine.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#ifndef TOLVANE_VERSION
// Stands in when the build defines no version, so the file still compiles; the page's source then
// reads "Tolvane ?".
#define TOLVANE_VERSION "?"
#endif

namespace {

// TOLVANE_VERSION has to expand to a string, since it is appended to one here. Both pages share
// this value.
const std::string kSource = std::string("Tolvane ") + TOLVANE_VERSION;

// The help is taken from App::Usage() itself, so a changed option reaches the page without an edit
// here. The sections are printed after those found in the help, with their headings put in
// capitals, and a blank line inside a text starts a new paragraph.
App::ManualPage GamePage() {
    return {
        .name = "tolvane",
        .summary = "idle tower-defence game",
        .source = kSource,
        .description =
            "A tower stands in the middle of a round battlefield and zombies walk in from a ring; the soldiers,\n"
            "turrets and commander on the tower shoot them automatically. Kills pay money, money buys and\n"
            "merges soldiers, and four waves (morning, noon, evening, night) make a day.\n"
            "\n"
            "Without options the game opens a portrait window with sound, and keeps the player's progress\n"
            "in a save file (see FILES).",
        .help = App::Usage(),
        .sections = {
            {"environment",
             "TOLVANE_ASSETS\n"
             "names the folder of the game's data to read instead of the installed one (a copy of assets/).\n"
             "\n"
             "TOLVANE_GLES=1\n"
             "draws through OpenGL ES 3.0, as --gles does."},
            {"files",
             "~/.local/share/Tolvane/saveData.tolvane and settings.json (or under $XDG_DATA_HOME)\n"
             "hold the progress and the settings, unless --data-dir names another folder.\n"
             "\n"
             "/usr/share/tolvane/ holds the game's data: the installed game reads it from share/tolvane\n"
             "beside the folder of its program, and says so and stops when it is not there."},
            {"exit status", "0 when the game ends normally, 1 when it cannot start or its data is broken, 2 for a\n"
                            "wrong command line."},
            {"see also", "tolvane-save(6)"},
        },
    };
}

// Runs the save tool in this process with --help and captures what it prints, so no built
// tolvane-save program is needed.
App::ManualPage SaveToolPage() {
    std::ostringstream help, ignored;
    const std::string_view arguments[] = {"--help"};
    // The exit status can be dropped: the --help branch touches no file and returns Success.
    SaveTool{help, ignored}.Run(arguments);
    return {
        .name = "tolvane-save",
        .summary = "show, create, edit and check a Tolvane save file",
        .source = kSource,
        .description = "tolvane-save reads the record of a game of tolvane(6) and prints, changes or checks it; it\n"
                       "writes nothing unless the file was read and every argument was valid.",
        .help = help.str(),
        .sections = {{"see also", "tolvane(6)"}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tolvane-manual tolvane|tolvane-save FILE\n");
        return 2;
    }
    const std::string_view program = argv[1];
    // Must come before the choice of page below, which takes every name other than "tolvane" for
    // the save tool.
    if (program != "tolvane" && program != "tolvane-save") {
        std::fprintf(stderr, "tolvane-manual: no manual page for '%s'\n", argv[1]);
        return 2;
    }
    const std::string markup = App::ManualPageMarkup(program == "tolvane" ? GamePage() : SaveToolPage());
    std::ofstream file{argv[2], std::ios::binary};
    file << markup;
    // Flushing pushes buffered text out while its failure can still be reported. A file that never
    // opened is caught here too, because the stream stays in its failed state.
    if (!file.flush()) {
        std::fprintf(stderr, "tolvane-manual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
