// Loads the game's shared library the way SDL's Android activity does, and runs it:
//
//   tolvane-library-host LIBRARY [OPTIONS...]
//
// dlopen's the library, looks up SDL_main by name and calls it with argv[0] "app_process" (what
// the activity passes) followed by OPTIONS; prints why when the library or its entry cannot be
// found (exit status 3), else exits with the entry's own status.

#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tolvane-library-host LIBRARY [OPTIONS...]\n");
        return 3;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "tolvane-library-host: %s\n", dlerror());
        return 3;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "tolvane-library-host: %s has no SDL_main: %s\n", argv[1], dlerror());
        return 3;
    }
    std::string program = "app_process";
    std::vector<char*> arguments{program.data()};
    for (int i = 2; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    const int status = entry(static_cast<int>(arguments.size()) - 1, arguments.data());
    std::fflush(stdout);
    dlclose(library);
    return status;
}
