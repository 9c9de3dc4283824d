#include "engine/platform/ExecutableFolder.h"

#include <SDL.h>

namespace Engine {

std::optional<std::filesystem::path> ExecutableFolder() {
#ifdef __ANDROID__
    return std::nullopt;  // an app is no file of its own there: its data lies in its package
#else
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::filesystem::path folder{base};
    SDL_free(base);
    return folder;
#endif
}

}  // namespace Engine
