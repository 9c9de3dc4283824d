/*
 * Picks the caller's folder or else SDL's per-user one, creates it with its parents, and returns
 * it once it proves to be a directory.
 */
#include "engine/platform/DataDirectory.h"

#include <SDL.h>

#include <system_error>

namespace Engine {

std::optional<std::filesystem::path> ResolveDataDirectory(const std::optional<std::filesystem::path>& override,
                                                          std::string& error) {
    std::filesystem::path folder;
    if (override) {
        folder = *override;
    } else {
        char* preferred = SDL_GetPrefPath("", "Tolvane");
        if (!preferred) {
            error = std::string("no per-user data folder: ") + SDL_GetError();
            return std::nullopt;
        }
        folder = preferred;
        // The string is the caller's to free; the path holds its own copy by now.
        SDL_free(preferred);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error to create_directories.
    if (ec || !std::filesystem::is_directory(folder)) {
        error = "cannot use '" + folder.string() + "' as the data folder" + (ec ? ": " + ec.message() : "");
        return std::nullopt;
    }
    return folder;
}

}  // namespace Engine
