// The game: boots, loads the first level and plays. Headless with --headless.

#include "app/tolvane/CommandLine.h"

#include "content/Game.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/platform/DataDirectory.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "tolvane: %s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const App::ParseResult parsed = App::ParseCommandLine(arguments);
    if (!parsed.error.empty()) return Fail(parsed.error + "\n\n" + App::Usage(), 2);
    const App::Options& options = parsed.options;
    if (options.help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.headless)
        return Fail("this build cannot open a window yet; run it with --headless (see --help)", 2);

    std::string error;
    const auto dataDirectory = Engine::ResolveDataDirectory(options.dataDirectory, error);
    if (!dataDirectory) return Fail(error, 1);

    try {
        Engine::RuntimeSettings settings;
        settings.dataDirectory = *dataDirectory;
        if (options.seed) settings.seed = *options.seed;
        Engine::Runtime runtime{settings};
        Content::SetUpGame(runtime);

        Engine::HeadlessOptions loop;
        loop.frames = options.frames;
        loop.seconds = options.seconds;
        Engine::RunHeadless(runtime, loop);
    } catch (const Content::DesignerDataError& failure) {
        return Fail(std::string("bad game data: ") + failure.what(), 1);
    } catch (const std::exception& failure) {
        return Fail(failure.what(), 1);
    }
    return 0;
}
