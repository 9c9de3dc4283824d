/*
 * Copies counters between a record and the settings store, with one loop over All() and its member
 * pointers serving every counter. Changes stay in `settings` until the caller saves it.
 */
#include "game/core/save/MirroredCounters.h"

#include "game/core/save/SettingsKeys.h"

#include "engine/platform/SettingsStore.h"

namespace Tolvane::Core {

void MirroredCounters::StoreAll(Engine::SettingsStore& settings, const SaveData& record) {
    for (const MirroredCounter& counter : All()) Store(settings, record, counter);
}

void MirroredCounters::Store(Engine::SettingsStore& settings, const SaveData& record, const MirroredCounter& counter) {
    settings.SetInt(counter.key, record.*counter.member);
}

void MirroredCounters::StoreSealed(Engine::SettingsStore& settings, const SaveData& record,
                                   std::span<const std::byte> recordFile) {
    StoreAll(settings, record);
    // The seal is computed from the file's bytes, not from the counters, so pass exactly the bytes
    // meant for the record's file.
    settings.SetString(SettingsKeys::SaveSeal, PairedCounters::Seal(recordFile));
}

StoredCounters MirroredCounters::Read(const Engine::SettingsStore& settings) {
    StoredCounters stored;
    const auto& all = All();
    // Slot i belongs to All()[i]; an absent key leaves its slot as constructed instead of taking
    // missingValue.
    for (size_t i = 0; i < all.size(); ++i)
        if (settings.HasInt(all[i].key)) stored.values[i] = settings.GetInt(all[i].key);
    if (settings.HasKey(SettingsKeys::SaveSeal)) stored.seal = settings.GetString(SettingsKeys::SaveSeal);
    return stored;
}

// Does not consult the seal, and an absent key still overwrites the record's own value, with
// missingValue.
void MirroredCounters::ApplyAll(const Engine::SettingsStore& settings, SaveData& record) {
    for (const MirroredCounter& counter : All())
        record.*counter.member = settings.GetInt(counter.key, counter.missingValue);
}

}  // namespace Tolvane::Core
