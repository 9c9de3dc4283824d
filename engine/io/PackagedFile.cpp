#include "engine/io/PackagedFile.h"

#include <SDL.h>

namespace Engine {

std::optional<std::vector<std::byte>> ReadPackagedFile(const std::filesystem::path& file, std::string& error) {
    // SDL's file layer reads the package's assets on Android and plain files elsewhere.
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    SDL_ClearError();
    std::vector<std::byte> bytes;
    // Read in pieces to the end, whatever size the layer claims: it does not know every file's
    // (-1), and claims nonsense for some (a folder's is the largest offset there is).
    const Sint64 size = SDL_RWsize(in);
    std::byte piece[16384];
    for (;;) {
        const size_t got = SDL_RWread(in, piece, 1, sizeof piece);
        bytes.insert(bytes.end(), piece, piece + got);
        if (got < sizeof piece) break;
    }
    // A short read says nothing by itself: the layer records a failure (a folder, a disk error).
    const std::string failure = SDL_GetError();
    SDL_RWclose(in);
    if (!failure.empty() || (size >= 0 && bytes.size() != static_cast<size_t>(size))) {
        error = "cannot be read" + (failure.empty() ? std::string() : ": " + failure);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Engine
