#include "content/showcase/StartingRecord.h"

#include "game/core/save/SaveManager.h"
#include "game/core/save/SettingsKeys.h"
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
    using namespace Tolvane::Core;
    auto& store = runtime.Settings();
    store.SetInt(SettingsKeys::FireRateLevel, record.FireRateLevel);
    store.SetInt(SettingsKeys::Money, record.Money);
    store.SetInt(SettingsKeys::Tools, record.Tools);
    store.SetInt(SettingsKeys::IncomeLevel, record.IncomeLevel);
    store.SetInt(SettingsKeys::SoldierBuyingCount, record.SoldierBuyingCount);
    store.SetInt(SettingsKeys::MergeCount, record.MergeCount);
    store.SetInt(SettingsKeys::WaveLevel, record.WaveLevel);
    return true;
}

}  // namespace Content
