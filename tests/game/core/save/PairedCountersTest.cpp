// Where the counters of a loaded record come from: the settings store while it belongs to the save
// file beside it, else the save file itself, and never the store's defaults over a played save.

#include "game/core/save/format/PairedCounters.h"

#include "game/core/save/format/SaveDataWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tolvane::Core::PairedCounters;
using Tolvane::Core::SaveDataWriter;
using Tolvane::Core::StoredCounters;

SaveData InFile() {
    SaveData record;
    record.FireRateLevel = 4;
    record.Money = 845;
    record.Tools = 103;
    record.WaveLevel = 13;
    record.BarrierHealthLevel = 2;
    return record;
}

TEST(PairedCounters, TheStoreWinsWhileItBelongsToTheFileAndTheFileOtherwise) {
    const std::vector<std::byte> file = SaveDataWriter::Write(InFile());
    SaveData later = InFile();
    later.Tools = 20;
    const std::vector<std::byte> laterFile = SaveDataWriter::Write(later);
    // The store as a save wrote it, with money spent since the file (its counters, in key order).
    const auto full = [](std::optional<std::string> seal) {
        StoredCounters stored;
        stored.values = {4, 600, 103, 0, 0, 0, 13};
        stored.seal = std::move(seal);
        return stored;
    };
    StoredCounters partial = full(PairedCounters::Seal(file));
    partial.values[2].reset();  // no "VRK_Tools"
    struct Case {
        const char* what;
        StoredCounters stored;
        int32_t money, tools;
        bool noted;
    };
    const Case cases[] = {
        {"sealed with this file", full(PairedCounters::Seal(file)), 600, 103, false},
        {"no seal, as older releases wrote it", full(std::nullopt), 600, 103, false},
        {"sealed with another file: a save cut short between the two", full(PairedCounters::Seal(laterFile)), 845, 103, true},
        {"a key missing", partial, 600, 103, true},
        {"empty", StoredCounters{}, 845, 103, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData record = InFile();
        const std::string note = PairedCounters::Take(record, file, c.stored);
        EXPECT_EQ(record.Money, c.money);
        EXPECT_EQ(record.Tools, c.tools);
        EXPECT_EQ(record.WaveLevel, 13);
        EXPECT_EQ(record.BarrierHealthLevel, 2) << "the rest is the file's";
        EXPECT_EQ(!note.empty(), c.noted) << note;
    }
}

}  // namespace
