#pragma once
// The seven counters kept twice, in the record and in the settings store (MirroredCounters), and
// how a load chooses between the two copies.
//
// The store is the source, as it always was, while it holds the counters and belongs to the save
// file beside it. Each save writes the record first and then the store with a seal of the record's
// bytes, so a load can tell whether the save file is the one the store was written with. When it
// is not (the process ended between the two writes, the record's write failed, or the save file was
// replaced) the record's own counters are taken: money and purchases then come from one moment the
// game really had. A store without a seal, as older releases and hand-made ones keep, wins too.
// Either way a key the store lacks (lost, damaged, never written) comes from the record, never
// from a default.

#include "game/core/save/SaveData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Tolvane::Core {

// What one load finds of the counters in the settings store.
struct StoredCounters {
    // In MirroredCounters::All() order; empty where the store holds no integer under the key.
    std::array<std::optional<int32_t>, 7> values;
    // The store's seal, when it keeps one.
    std::optional<std::string> seal;
};

class PairedCounters {
public:
    // The seal of a save file's bytes: 16 hexadecimal digits.
    static std::string Seal(std::span<const std::byte> recordFile);
    // Sets the counters of `record`, read from `recordFile`, to the ones the game plays with.
    // Returns the one line to log when any comes from the record rather than the store, else "".
    static std::string Take(SaveData& record, std::span<const std::byte> recordFile, const StoredCounters& stored);
};

}  // namespace Tolvane::Core
