#pragma once
// The seven counters of the record that the settings store mirrors. When the game loads, the
// store's values win over the file's while the store holds them and was written with that file
// (PairedCounters says how that is told), so whatever writes a record for the game to load must
// write the store too, with its seal.

#include "game/core/save/SaveData.h"
#include "game/core/save/format/PairedCounters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {
class SettingsStore;
}

namespace Tolvane::Core {

struct MirroredCounter {
    std::string_view field;      // the member's name in the record
    const char* key;             // its key in the settings store
    int32_t SaveData::* member;
    int32_t missingValue;        // what the game takes when the store has no key and there is no save file
};

class MirroredCounters {
public:
    static const std::array<MirroredCounter, 7>& All();
    // The counter of the record's member named `field`; nullptr when the store does not mirror it.
    static const MirroredCounter* Find(std::string_view field);

    // Writes every counter of `record` into `settings`.
    static void StoreAll(Engine::SettingsStore& settings, const SaveData& record);
    // Writes `counter` of `record` into `settings`.
    static void Store(Engine::SettingsStore& settings, const SaveData& record, const MirroredCounter& counter);
    // Every counter of `record` and the seal of `recordFile` with them: what a save writes.
    static void StoreSealed(Engine::SettingsStore& settings, const SaveData& record, std::span<const std::byte> recordFile);
    // What `settings` holds of the counters and its seal.
    static StoredCounters Read(const Engine::SettingsStore& settings);
    // Replaces every counter of `record` with the store's value, or its missing value.
    static void ApplyAll(const Engine::SettingsStore& settings, SaveData& record);
};

}  // namespace Tolvane::Core
