/*
 * Checks which soldier level counts as unlocked on a given day, and how entries are looked up by
 * day. The fixture joins a table to a zone manager and sets the manager's Day by hand, so no wave
 * count or save data takes part; the queries read that day through the table's zoneManager
 * pointer.
 */
#include "game/progression/SoldierUnlockTable.h"

#include "game/progression/ZoneManager.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entity = SoldierUnlockTable::SoldierUnlockEntity;

struct Fixture {
    explicit Fixture(std::vector<Entity> entities) {
        table.zoneManager = &zones;
        table.entities = std::move(entities);
        runtime.Assets().EnableAll();
    }
    int32_t LevelOnDay(int32_t day) {
        zones.Day = day;
        return table.GetLastUnlockedSoldierLevel();
    }
    // Must be declared before zones and table, which are created in its asset store while the
    // members are initialised in order.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
    SoldierUnlockTable& table = runtime.Assets().Create<SoldierUnlockTable>("Tables/SoldierUnlockTable");
};

const std::vector<Entity> kSchedule{{1, 1}, {4, 2}, {8, 3}};

// A level counts from the day after its entry; before that nothing above the first level is open.
TEST(SoldierUnlockTable, LastUnlockedLevelCountsFromTheDayAfterItsEntry) {
    struct Case {
        int32_t day, level;
    };
    const std::vector<Case> cases{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2},
                                  {8, 2}, {9, 3}, {40, 3}};
    Fixture f{kSchedule};
    for (const Case& c : cases) EXPECT_EQ(f.LevelOnDay(c.day), c.level) << "day " << c.day;
}

TEST(SoldierUnlockTable, DaysBeforeALateFirstEntryUnlockNothing) {
    // The result is the entry's SoldierLevel, not its position: day 4 is past the entry for day 3
    // and gives 2, day 7 gives 4.
    Fixture f{{{3, 2}, {6, 4}}};
    for (const int32_t day : {1, 2, 3}) EXPECT_EQ(f.LevelOnDay(day), 0) << "day " << day;
    EXPECT_EQ(f.LevelOnDay(4), 2);
    EXPECT_EQ(f.LevelOnDay(7), 4);
}

TEST(SoldierUnlockTable, FewerThanTwoEntriesUnlockNothing) {
    // A lone entry does not open even when its day is past: {1, 5} still gives 0 on day 10.
    for (const auto& entities : {std::vector<Entity>{}, std::vector<Entity>{{1, 5}}}) {
        Fixture f{entities};
        for (int32_t day = 0; day <= 10; ++day)
            EXPECT_EQ(f.LevelOnDay(day), 0) << entities.size() << " entries, day " << day;
    }
}

TEST(SoldierUnlockTable, IndexerFindsTheFirstEntryOfADay) {
    // Two entries share day 4, and the lookup has to return the earlier one in the list, level 2
    // rather than 7.
    Fixture f{{{1, 1}, {4, 2}, {4, 7}, {8, 3}}};
    const Entity* day4 = f.table[4];
    ASSERT_NE(day4, nullptr);
    EXPECT_EQ(day4->Day, 4);
    EXPECT_EQ(day4->SoldierLevel, 2);
    EXPECT_EQ(f.table[5], nullptr);
    EXPECT_EQ(f.table[0], nullptr);
}

TEST(SoldierUnlockTable, WithoutAZoneManagerItSaysSoAndUnlocksNothing) {
    Fixture f{kSchedule};
    f.table.zoneManager = nullptr;
    Engine::LogCapture log{f.runtime};
    EXPECT_EQ(f.table.GetLastUnlockedSoldierLevel(), 0);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace
