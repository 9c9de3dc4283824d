/*
 * Puts a save record on disk first and into the settings store second, giving up with an error if
 * either the folder or the write fails.
 */
#include "content/showcase/StartingRecord.h"

#include "game/core/save/MirroredCounters.h"
#include "game/core/save/SaveManager.h"
#include "game/core/save/format/SaveDataWriter.h"

#include "engine/io/AtomicFile.h"

namespace Content {

bool StartFromRecord(Engine::Runtime& runtime, const SaveData& record, std::string& error) {
    if (runtime.DataDirectory().empty()) {
        error = "the runtime has no data folder to keep the save file in";
        return false;
    }
    const auto bytes = Tolvane::Core::SaveDataWriter::Write(record);
    if (!Engine::WriteFileAtomically(runtime.DataDirectory() / Tolvane::Core::SaveManager::FileName, bytes, error)) return false;
    // Reached only after the file is written, so a failed write leaves the settings untouched.
    Tolvane::Core::MirroredCounters::StoreAll(runtime.Settings(), record);
    return true;
}

}  // namespace Content
