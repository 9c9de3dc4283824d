#pragma once
// Where the running program lies, for finding the data installed beside it.

#include <filesystem>
#include <optional>

namespace Engine {

// The folder of the running executable (or of the program that loaded the game's library);
// nothing on a platform where programs have no such folder of their own (Android: the game's
// data is in its package there, see PackagedFile.h).
std::optional<std::filesystem::path> ExecutableFolder();

}  // namespace Engine
