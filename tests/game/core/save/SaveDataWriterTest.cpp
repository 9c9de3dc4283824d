/*
 * Checks the bytes SaveDataWriter produces in three independent ways: against a reference file,
 * against a record put together by NrbfRecordBuilder, and by reading them back with
 * SaveDataReader. The first two pin the layout itself; the round trip alone would miss a mistake
 * that writer and reader share. The soldier table gets the most variants, since it may be absent,
 * empty or of any length.
 */
#include "game/core/save/format/SaveDataWriter.h"

#include "game/core/save/format/SaveDataReader.h"
#include "tests/game/core/save/NrbfRecordBuilder.h"
#include "tests/game/core/save/SaveTestFiles.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using Tolvane::Core::SaveDataReader;
using Tolvane::Core::SaveDataWriter;

// The integer members all get different values, so two that are written in each other's place show
// up in a comparison. Money and Tools take the two ends of the int32_t range to cover all four
// bytes and the sign.
SaveData EveryFieldChanged() {
    SaveData data;
    data.Level = 7;
    data.BarrierHealthLevel = 2;
    data.SoldierBuyingLevel = 3;
    data.SoldierTable = std::vector<int32_t>{0, 4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    data.TowerHealthLevel = 5;
    data.ExplosiveMineCount = 6;
    data.ExplosiveMineDamageLevel = 8;
    data.FrostMineCount = 9;
    data.FrostMineDurationLevel = 10;
    data.MolotovCooldownLevel = 11;
    data.MolotovDamageLevel = 12;
    data.MolotovUnlocked = true;
    data.CommanderDamageLevel = 13;
    data.TurretCount = 14;
    data.TurretDamageLevel = 15;
    data.CloseBaseUpgradesPanelTutorialPassed = true;
    data.OpenUpgradePanelTutorialPassed = true;
    data.SoldierBuyingTutorialPassed = true;
    data.StartTutorialPassed = true;
    data.UpgradeBaseHealthTutorialPassed = true;
    data.Money = std::numeric_limits<int32_t>::max();
    data.FireRateLevel = 16;
    data.IncomeLevel = 17;
    data.MergeCount = 18;
    data.SoldierBuyingCount = 19;
    data.Tools = std::numeric_limits<int32_t>::min();
    data.WaveLevel = 20;
    return data;
}

TEST(SaveDataWriter, FreshRecordIsByteIdenticalToTheReferenceFile) {
    const auto written = SaveDataWriter::Write(SaveData{});
    const auto reference = TolvaneTest::FreshSaveFixture();
    // A wrong length ends the test here, before the contents are compared.
    ASSERT_EQ(written.size(), 804u);
    EXPECT_EQ(written, reference);
}

// The file takes 742 bytes besides the name's characters: 742 + 62 = 804 and 742 + 127 = 869. At
// 128 the extra length byte is added, so 742 + 128 + 1 = 871.
TEST(SaveDataWriter, FileLengthFollowsTheLibraryNameCharacterForCharacter) {
    struct Case {
        size_t nameLength;
        size_t fileLength;
    };
    // Past 127 characters the name's length takes a second byte.
    for (const Case c : {Case{70, 812}, Case{69, 811}, Case{71, 813}, Case{62, 804}, Case{0, 742}, Case{127, 869},
                         Case{128, 871}}) {
        const std::string name(c.nameLength, 'x');
        EXPECT_EQ(SaveDataWriter::Write(SaveData{}, name).size(), c.fileLength) << "name of " << c.nameLength;
    }
}

TEST(SaveDataWriter, AnyRecordIsLaidOutAsTheGameItselfLaysItOut) {
    SaveData shortTable = EveryFieldChanged();
    shortTable.SoldierTable = std::vector<int32_t>{};
    SaveData longTable = EveryFieldChanged();
    longTable.SoldierTable = std::vector<int32_t>(40, -3);
    SaveData noTable = EveryFieldChanged();
    // An absent table is a different state from the empty one above and has its own layout to
    // match.
    noTable.SoldierTable.reset();
    for (const SaveData& data : {EveryFieldChanged(), shortTable, longTable, noTable}) {
        EXPECT_EQ(SaveDataWriter::Write(data), TolvaneTest::NrbfRecordBuilder::From(data).Build());
    }
}

// An absent table must come back absent and an empty one empty; a reader that merged the two would
// fail the comparison.
TEST(SaveDataWriter, WhatItWritesReadsBackUnchanged) {
    SaveData noTable = EveryFieldChanged();
    noTable.SoldierTable.reset();
    SaveData emptyTable;
    emptyTable.SoldierTable = std::vector<int32_t>{};
    for (const SaveData& data : {SaveData{}, EveryFieldChanged(), noTable, emptyTable}) {
        std::string error;
        const auto read = SaveDataReader::Read(SaveDataWriter::Write(data), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, data);
    }
}

}  // namespace
