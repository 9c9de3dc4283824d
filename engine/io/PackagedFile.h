#pragma once
// Reading the game's packaged data (the designer files, sounds) through the platform's file
// layer. On a phone the data lies inside the application package, not in the file system: a
// relative path there names a file of the package's assets. Elsewhere it is an ordinary file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The whole of `file`. Returns nothing and fills `error` ("cannot be opened", "cannot be read")
// when it cannot be read; the caller names the file in its own message.
std::optional<std::vector<std::byte>> ReadPackagedFile(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
