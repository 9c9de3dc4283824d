// What a record read from a file may hold: a value no play reaches is brought back into its range
// with one line, and the rest is kept.

#include "game/core/save/format/SaveDataLimits.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Tolvane::Core::SaveDataLimits;

TEST(SaveDataLimits, ValuesOutsideTheirRangeAreClampedOneLineEach) {
    const SaveDataLimits limits{.lastWaveLevel = 312};
    SaveData record;
    record.FireRateLevel = std::numeric_limits<int32_t>::min();
    record.WaveLevel = std::numeric_limits<int32_t>::max();
    record.Money = -5;
    record.TurretCount = 3;
    record.SoldierTable = std::vector<int32_t>(70, 1);
    (*record.SoldierTable)[0] = std::numeric_limits<int32_t>::max();
    (*record.SoldierTable)[1] = -1;
    const auto notes = limits.Apply(record);

    EXPECT_EQ(record.FireRateLevel, 0);
    EXPECT_EQ(record.WaveLevel, 312);
    EXPECT_EQ(record.Money, 0);
    EXPECT_EQ(record.TurretCount, 3) << "the rest is kept";
    ASSERT_TRUE(record.SoldierTable);
    EXPECT_EQ(record.SoldierTable->size(), SaveDataLimits::SoldierLevels);
    EXPECT_EQ((*record.SoldierTable)[0], SaveDataLimits::SoldiersPerLevel);
    EXPECT_EQ((*record.SoldierTable)[1], 0);
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[1], "The save's FireRateLevel is -2147483648, outside 0 to 1000000; it is taken as 0");

    SaveData fresh;
    EXPECT_TRUE(limits.Apply(fresh).empty()) << "a fresh record lies inside every range";
    EXPECT_EQ(fresh, SaveData{});
    EXPECT_TRUE(limits.Apply(record).empty()) << "and so does one brought into them";
}

}  // namespace
