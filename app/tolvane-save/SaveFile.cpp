/*
 * Joins whole-file input and output to the record parser, so callers get either a parsed record or
 * one error text. It keeps no state between calls.
 */
#include "app/tolvane-save/SaveFile.h"

#include "engine/io/AtomicFile.h"
#include "game/core/save/SaveManager.h"
#include "game/core/save/format/Quoted.h"
#include "game/core/save/format/SaveDataReader.h"

std::optional<SaveData> SaveFile::Read(const std::filesystem::path& path, std::string& error,
                                       std::vector<std::byte>* bytes) {
    auto read = Engine::ReadWholeFile(path, error, Tolvane::Core::SaveManager::MaximumFileBytes);
    if (!read) return std::nullopt;
    std::string reason;
    auto data = Tolvane::Core::SaveDataReader::Read(*read, reason);
    if (!data) error = Quoted(path.string()) + " is not a readable save file: " + reason;
    // Moved only after parsing, which needs the bytes. The caller receives them even when they
    // hold no valid record; if the file could not be read, `bytes` is left untouched.
    if (bytes) *bytes = std::move(*read);
    return data;
}

bool SaveFile::Write(const std::filesystem::path& path, const std::vector<std::byte>& bytes, std::string& error) {
    return Engine::WriteFileAtomically(path, bytes, error);
}
