// Feeds arbitrary bytes to the save reader and what it accepts through the rest of the game's load:
// the choice of the counters between the record and the settings store, and the ranges every value
// is brought into. Beyond "no crash, no leak, no undefined behaviour, no hang": whatever the reader
// accepts must survive being written and read again unchanged, and what the load makes of it must
// lie in its ranges.
//
// The input is a save file, optionally followed by what the settings store holds: after the last
// "STORE" in the input, one byte saying which of the seven counters the store holds (a bit each)
// and whether it keeps a seal (the eighth bit; the seal then matches the file when the byte after
// the counters is odd), then the seven counters, 4 bytes each.

#include "game/core/save/MirroredCounters.h"
#include "game/core/save/SaveDataFields.h"
#include "game/core/save/format/PairedCounters.h"
#include "game/core/save/format/SaveDataLimits.h"
#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace Tolvane::Core;

// Splits the input into the save file and the store that stands beside it.
StoredCounters StoreIn(std::span<const std::byte>& file) {
    StoredCounters stored;
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const size_t marker = text.rfind("STORE");
    if (marker == std::string_view::npos) return stored;
    std::span<const std::byte> store = file.subspan(marker + 5);
    file = file.first(marker);
    if (store.empty()) return stored;
    const auto held = static_cast<uint8_t>(store[0]);
    store = store.subspan(1);
    for (size_t i = 0; i < stored.values.size() && store.size() >= 4; ++i, store = store.subspan(4)) {
        int32_t value = 0;
        std::memcpy(&value, store.data(), 4);
        if (held & (1u << i)) stored.values[i] = value;
    }
    if (held & 0x80u) stored.seal = !store.empty() && (static_cast<uint8_t>(store[0]) & 1u) ? PairedCounters::Seal(file) : "0";
    return stored;
}

bool InRange(const SaveData& record, const SaveDataLimits& limits) {
    for (const SaveDataField& field : SaveDataFields)
        if (const auto* member = std::get_if<SaveDataField::Int32Member>(&field.Member))
            if (record.**member < 0) return false;
    if (record.WaveLevel < 1 || record.WaveLevel > limits.lastWaveLevel || record.Level < 1) return false;
    if (record.SoldierTable) {
        if (record.SoldierTable->size() > SaveDataLimits::SoldierLevels) return false;
        for (const int32_t count : *record.SoldierTable)
            if (count < 0 || count > SaveDataLimits::SoldiersPerLevel) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const std::byte> file = std::as_bytes(std::span{data, size});
    const StoredCounters stored = StoreIn(file);
    std::string error;
    const auto record = SaveDataReader::Read(file, error);
    if (!record) {
        if (error.empty()) __builtin_trap();  // refused without a reason
        return 0;
    }
    const auto again = SaveDataReader::Read(SaveDataWriter::Write(*record), error);
    if (!again || !(*again == *record)) __builtin_trap();

    // The rest of the game's load, as SaveManager::Load runs it on a record read from a file.
    SaveData loaded = *record;
    PairedCounters::Take(loaded, file, stored);
    const SaveDataLimits limits{.lastWaveLevel = 312};
    limits.Apply(loaded);
    if (!InRange(loaded, limits)) __builtin_trap();
    SaveData twice = loaded;
    if (!limits.Apply(twice).empty() || !(twice == loaded)) __builtin_trap();  // a loaded record is left as it is
    return 0;
}
