#pragma once
// Writing a file so that a crash, a power cut or a full disk in the middle never leaves a
// half-written file behind: the bytes go to a temporary file in the same folder, are flushed to
// the disk, and only then replace the old file in one rename.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Replaces `path` with `bytes`. On failure returns false, fills `error` with a reason a person
// can read, and leaves any previous file at `path` exactly as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                         std::string& error);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

// Reads a whole file. Returns nothing and fills `error` when it cannot be read.
std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path& path, std::string& error);

}  // namespace Engine
