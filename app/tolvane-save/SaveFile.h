#pragma once
// A save file on disk, read and written whole through the record format. Writes go through a
// temporary file and a rename, so a failed write leaves the old file as it was.

#include "game/core/save/SaveData.h"

#include <filesystem>
#include <optional>
#include <string>

class SaveFile {
public:
    // The record in `path`; nothing, with `error` set, when it cannot be read or holds no record.
    static std::optional<SaveData> Read(const std::filesystem::path& path, std::string& error);
    // Replaces `path` with `data`; false, with `error` set, when it cannot be written.
    static bool Write(const std::filesystem::path& path, const SaveData& data, std::string& error);
};
