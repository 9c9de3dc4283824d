// Pictures of every screen and state of the game on every screen shape, with an index.html that
// shows them side by side (scripts/gallery runs it).

#include "app/tolvane-gallery/GalleryPage.h"

#include "content/DesignerData.h"
#include "content/showcase/ShowcaseGame.h"

#include "engine/io/AtomicFile.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/SafeAreaPreview.h"
#include "engine/window/WindowedLoop.h"

#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace {

// Goes to stdout for --help, and to stderr behind the reason when an option is wrong.
const char* kUsage =
    "usage: tolvane-gallery --out DIR [--shape NAME]... [--state NAME]... [--index] [--list]\n"
    "\n"
    "  --out DIR      where the pictures (STATE-SHAPE.png), their layout findings (STATE-SHAPE.txt)\n"
    "                 and index.html go\n"
    "  --shape NAME   only this screen shape (every one unless given)\n"
    "  --state NAME   only this state (every one unless given)\n"
    "  --index        only write index.html from the pictures in DIR\n"
    "  --list         list the states and shapes\n";

// Hands `code` back so that main can report and return in one statement: 2 for wrong arguments, 1
// for a run that failed.
int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "tolvane-gallery: %s\n", message.c_str());
    return code;
}

// Picks the items whose name is in `names`, in the order of `all` and not of the command line; no
// names at all means every item. `unknown` is written just when a name matches nothing, so two
// calls can share one string and a later success does not clear an earlier miss. With several
// misses the last in sorted order is kept.
template <class T>
std::vector<T> Chosen(const std::vector<T>& all, const std::set<std::string>& names, std::string& unknown) {
    if (names.empty()) return all;
    std::vector<T> chosen;
    std::set<std::string> seen;
    for (const T& item : all)
        if (names.contains(item.name)) {
            chosen.push_back(item);
            seen.insert(item.name);
        }
    for (const std::string& name : names)
        if (!seen.contains(name)) unknown = name;
    return chosen;
}

// One picture: the game brought to `state` on `shape`, drawn, and its layout checked.
bool Picture(const Content::ShowcaseState& state, const Content::ScreenShape& shape, const std::filesystem::path& out) {
    // The folder name carries both state and shape, so no two pairs in a run are given the same
    // one.
    Content::ShowcaseGame game{state, shape, out / (".run-" + state.name + "-" + shape.name)};
    std::string error;
    // On failure neither file of this pair is written, and files from an earlier run stay as they
    // were.
    if (!game.Reach(error)) {
        std::fprintf(stderr, "tolvane-gallery: %s on %s\n", error.c_str(), shape.name.c_str());
        return false;
    }
    // Installed ahead of both the audit and the drawing, so the two work on the same runtime.
    // Shapes without a top or bottom inset go without it.
    if (shape.insets.top > 0.0f || shape.insets.bottom > 0.0f) Engine::SafeAreaPreview::Install(game.Runtime());
    std::string findings;
    const Engine::LayoutAudit audit{game.Runtime()};
    for (const auto& finding : audit.Findings()) findings += finding.Describe() + "\n";
    // Written even when there are no findings: the empty file replaces the findings of an earlier
    // run, and the index page reads it as a layout that holds.
    if (!Engine::WriteFileAtomically(out / Gallery::FindingsName(state, shape), findings, error)) {
        std::fprintf(stderr, "tolvane-gallery: %s\n", error.c_str());
        return false;
    }
    // The window takes the shape's own size and insets, and a single frame is run so the picture
    // shows the state just reached.
    Engine::WindowedOptions loop;
    loop.width = shape.width;
    loop.height = shape.height;
    loop.safeInsets = shape.insets;
    loop.frames = 1;
    loop.screenshot = out / Gallery::PictureName(state, shape);
    if (!Engine::RunWindowed(game.Runtime(), loop, error)) {
        std::fprintf(stderr, "tolvane-gallery: %s\n", error.c_str());
        return false;
    }
    // Printed once both files exist. The flush makes progress visible at once when stdout is a
    // pipe, which is otherwise buffered in blocks.
    std::printf("%s\n", Gallery::PictureName(state, shape).c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::set<std::string> shapeNames, stateNames;
    bool indexOnly = false, list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Moves `i` on to the value, so the loop does not read it again as an option; null when
        // the option was the last argument.
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (argument == "--out" || argument == "--shape" || argument == "--state") {
            const char* given = value();
            if (!given || !*given) return Fail("option " + argument + " needs a value\n\n" + kUsage, 2);
            // A repeated --out replaces the earlier one, while repeated --shape and --state add to
            // their sets.
            if (argument == "--out") out = given;
            else (argument == "--shape" ? shapeNames : stateNames).insert(given);
        } else if (argument == "--index") {
            indexOnly = true;
        } else if (argument == "--list") {
            list = true;
        } else if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Fail("unknown option '" + argument + "'\n\n" + kUsage, 2);
        }
    }
    const std::vector<Content::ShowcaseState> allStates = Content::ShowcaseStates();
    const std::vector<Content::ScreenShape> allShapes = Content::GalleryShapes();
    // Comes before the check for --out, so the names can be listed without a folder.
    if (list) {
        for (const auto& state : allStates) std::printf("state %s: %s\n", state.name.c_str(), state.caption.c_str());
        for (const auto& shape : allShapes) std::printf("shape %s\n", shape.name.c_str());
        return 0;
    }
    if (out.empty()) return Fail(std::string("--out is needed\n\n") + kUsage, 2);
    std::string unknown;
    const auto states = Chosen(allStates, stateNames, unknown);
    const auto shapes = Chosen(allShapes, shapeNames, unknown);
    if (!unknown.empty()) return Fail("no state or shape named '" + unknown + "' (see --list)", 2);

    // A folder that already exists is no error here.
    std::error_code made;
    std::filesystem::create_directories(out, made);
    if (made) return Fail("cannot make " + out.string() + ": " + made.message(), 1);
    // A pair that fails is counted and the rest still run; an exception instead ends the whole run
    // before the index is written.
    int failures = 0;
    try {
        if (!indexOnly)
            for (const auto& state : states)
                for (const auto& shape : shapes) failures += Picture(state, shape, out) ? 0 : 1;
    } catch (const Content::DesignerDataError& failure) {
        return Fail(std::string("bad game data: ") + failure.what(), 1);
    } catch (const std::exception& failure) {
        return Fail(failure.what(), 1);
    }
    std::string error;
    // The index covers every state and shape, not the chosen ones, so a run narrowed by --state or
    // --shape leaves it alone unless --index asks for it. It is written even after some pictures
    // failed; the exit status still tells.
    if (indexOnly || (stateNames.empty() && shapeNames.empty()))
        if (!Engine::WriteFileAtomically(out / "index.html", Gallery::IndexPage(out, allStates, allShapes), error))
            return Fail(error, 1);
    return failures == 0 ? 0 : 1;
}
