#pragma once
// A save file on disk, read and written whole through the record format. Writes go through a
// temporary file and a rename, so a failed write leaves the old file as it was. Reads take no
// more than the game does (SaveManager::MaximumFileBytes).

#include "game/core/save/SaveData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class SaveFile {
public:
    // The record in `path`; nothing, with `error` set, when it cannot be read or holds no record.
    // `bytes`, when given, receives the file's bytes.
    static std::optional<SaveData> Read(const std::filesystem::path& path, std::string& error,
                                        std::vector<std::byte>* bytes = nullptr);
    // Replaces `path` with `bytes`; false, with `error` set, when it cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<std::byte>& bytes, std::string& error);
};
