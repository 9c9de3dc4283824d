#pragma once
// The persistent data directory: where the save file and the settings live.

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The per-user folder for this game (created if needed), or `override` when given.
// Returns nothing and fills `error` when no folder can be made.
std::optional<std::filesystem::path> ResolveDataDirectory(const std::optional<std::filesystem::path>& override,
                                                          std::string& error);

}  // namespace Engine
