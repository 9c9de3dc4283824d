/*
 * Joins whole-file input and output to the record reader and writer, passing failures back as
 * text.
 */
#include "app/tolvane-save/SaveFile.h"

#include "engine/io/AtomicFile.h"
#include "game/core/save/format/Quoted.h"
#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"

std::optional<SaveData> SaveFile::Read(const std::filesystem::path& path, std::string& error) {
    const auto bytes = Engine::ReadWholeFile(path, error);
    if (!bytes) return std::nullopt;
    std::string reason;
    auto data = Tolvane::Core::SaveDataReader::Read(*bytes, reason);
    // A failed file read keeps its own message; here the bytes were read but hold no record, so
    // the path is added.
    if (!data) error = Quoted(path.string()) + " is not a readable save file: " + reason;
    return data;
}

bool SaveFile::Write(const std::filesystem::path& path, const SaveData& data, std::string& error) {
    return Engine::WriteFileAtomically(path, Tolvane::Core::SaveDataWriter::Write(data), error);
}
