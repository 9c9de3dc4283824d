#pragma once
// Writing a file so that a crash, a kill, a full disk or a hostile folder never leaves a
// half-written file behind or writes where it should not: the bytes go to a new temporary file in
// the same folder (a unique name, created exclusively, never through a link), and only once they
// are all written replace the old file in one rename.
//
// Only a regular file or a free name is ever replaced: a device, a folder, a pipe or a link in the
// target's place is refused and left as it is.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How far a write goes towards the disk before it returns.
enum class Durability {
    // Renamed into place: whatever happens to the process, the file is the old one or the new one.
    // A power cut may still take back the latest writes.
    Replaced,
    // The file's bytes are on the disk before the rename; the folder's entry is not flushed, so that
    // several files can share one FlushFolder.
    FileFlushed,
    // The bytes and the rename both reach the disk before it returns.
    Flushed,
};

// Replaces `path` with `bytes`. On failure returns false, fills `error` with a reason a person
// can read, and leaves any previous file at `path` exactly as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string& error,
                         Durability durability = Durability::Flushed);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error,
                         Durability durability = Durability::Flushed);

// Makes the renames done in `folder` last through a power cut. False when it cannot.
bool FlushFolder(const std::filesystem::path& folder);

// Removes what writes of `file` cut short by a crash left in its folder (its temporary files,
// never anything else). Meant for the start of a run, before anything writes `file`.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file);

// Reads a whole regular file of at most `maximumBytes`. Returns nothing and fills `error` when it
// cannot be read, is not a regular file or is longer.
std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path& path, std::string& error,
                                                    std::uintmax_t maximumBytes = UINTMAX_MAX);

}  // namespace Engine
