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
    const Sint64 size = SDL_RWsize(in);
    // A size the layer does not know (-1) is read in pieces to the end.
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::byte piece[16384];
    for (;;) {
        const size_t got = SDL_RWread(in, piece, 1, sizeof piece);
        bytes.insert(bytes.end(), piece, piece + got);
        if (got < sizeof piece) break;
    }
    const std::string failure = SDL_GetError();
    SDL_RWclose(in);
    if (size >= 0 && bytes.size() != static_cast<size_t>(size)) {
        error = "cannot be read" + (failure.empty() ? std::string() : ": " + failure);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Engine
