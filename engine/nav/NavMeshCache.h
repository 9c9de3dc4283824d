#pragma once
// The rasterised layers of a navigation mesh kept in a file, so that a level whose geometry has
// not changed is not rasterised again in every process (tens of millions of instructions for the
// battlefield). Inside engine/nav only.
//
// A file holds one build, named by the key of its geometry and settings; it carries that key, the
// settings, and a checksum of everything. A file that is missing, damaged, of another format or of
// another build reads as nothing, and the caller builds anew and writes it again: the file is a
// cache, never trusted over the geometry. It is written without syncing to the disk, since losing
// it costs only a build.

#include "engine/nav/NavMeshImpl.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine::NavMeshCache {

// The file of build `key` in `folder`.
std::filesystem::path FileOf(const std::filesystem::path& folder, uint64_t key);

// The layers of build `key` with `settings`, or null when the file does not hold exactly them.
std::shared_ptr<const NavMeshLayers> Load(const std::filesystem::path& file, uint64_t key,
                                          const NavMeshSettings& settings);

// Writes the layers of build `key` (the folder is made if needed); false and `error` on failure.
bool Save(const std::filesystem::path& file, uint64_t key, const NavMeshLayers& layers, std::string& error);

}  // namespace Engine::NavMeshCache
