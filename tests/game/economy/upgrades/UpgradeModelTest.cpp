// The common upgrade model: limits, day limits, prerequisites, buying, and list membership.

#include "game/economy/upgrades/FireRateUpgradeEntity.h"
#include "game/economy/upgrades/IncomeUpgradeEntity.h"
#include "game/economy/upgrades/TowerHealthUpgradeEntity.h"
#include "game/economy/upgrades/BarrierHealthUpgradeEntity.h"
#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/core/save/SettingsKeys.h"

#include "UpgradeFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using UpgradeTestSupport::UpgradeFixture;

// MaxedOut treats a level at or above the limit as full: with limit 3, level 2 is open while 3 and
// 4 are not. A limit of -1 leaves even level 100000 open, but 0 is a real cap that is reached
// before the first purchase.
TEST(UpgradeModel, TheLimitCapsTheLevelUnlessItIsNegative) {
    struct Case {
        int32_t limit, level;
        bool maxedOut;
    };
    const Case cases[] = {{-1, 0, false}, {-1, 100000, false}, {0, 0, true}, {3, 2, false}, {3, 3, true}, {3, 4, true}};
    for (const Case& c : cases) {
        UpgradeFixture f;
        auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
        tower.limit = c.limit;
        f.saveData.Data().TowerHealthLevel = c.level;
        EXPECT_EQ(tower.MaxedOut(), c.maxedOut) << "limit " << c.limit << ", level " << c.level;
        EXPECT_EQ(tower.Limit(), c.limit);
    }
}

// The limit in force is that of the nearest entry whose day has not passed. On day 4 the limit of
// 2 for day 3 no longer holds and the limit of 4 for day 6 takes over, so level 3 is open again.
// After day 6 no entry is left to apply.
TEST(UpgradeModel, DayLimitsCapTheLevelUpToAndIncludingTheirDay) {
    struct Case {
        int32_t day, level;
        bool locked;
    };
    const Case cases[] = {
        {1, 1, false}, {1, 2, true}, {3, 1, false}, {3, 2, true},  // up to day 3: from level 2
        {4, 3, false}, {4, 4, true}, {6, 3, false}, {6, 5, true},  // days 4 to 6: from level 4
        {7, 4, false}, {7, 1000, false},                            // later: never by day
    };
    for (const Case& c : cases) {
        UpgradeFixture f;
        auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
        tower.dayLimits = {{.Day = 3, .Limit = 2}, {.Day = 6, .Limit = 4}};
        f.zones.Day = c.day;
        f.saveData.Data().TowerHealthLevel = c.level;
        EXPECT_EQ(tower.Locked(), c.locked) << "day " << c.day << ", level " << c.level;
    }
    UpgradeFixture f;
    auto& free = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
    free.zoneManager = nullptr;  // not needed without day limits
    f.saveData.Data().TowerHealthLevel = 50;
    EXPECT_FALSE(free.Locked());
}

// A prerequisite asks for a minimum level of another upgrade, read from the shared save record
// when it is checked. FireRate at 3 therefore satisfies a required 1, and an empty list counts as
// met.
TEST(UpgradeModel, PrerequisitesAreMetOnlyWhenEveryOneIs) {
    UpgradeFixture f;
    auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
    auto& barrier = f.Make<BarrierHealthUpgradeEntity>("BarrierHealth");
    auto& fireRate = f.Make<FireRateUpgradeEntity>("FireRate");
    EXPECT_TRUE(tower.PrerequisitesMet()) << "none to meet";
    tower.prerequisites = {{.Entity = &barrier, .Level = 2}, {.Entity = &fireRate, .Level = 1}};
    f.saveData.Data().BarrierHealthLevel = 2;
    EXPECT_TRUE(tower.prerequisites[0].Met());
    EXPECT_FALSE(tower.PrerequisitesMet()) << "one of two unmet";
    f.saveData.Data().FireRateLevel = 3;
    EXPECT_TRUE(tower.PrerequisitesMet());
}

// Each refused row breaks just one of the four conditions. The maxed-out row sits on day 9, past
// the day limit, so only the limit of 5 can refuse it. The row at level 2 is refused on day 2 and
// accepted on day 3 with nothing else changed.
TEST(UpgradeModel, UpgradeableNeedsMoneyRoomTodayAndPrerequisites) {
    struct Case {
        const char* what;
        int32_t tools, level, day, barrierLevel;
        bool upgradeable;
    };
    // Cost at level 1: 17 tools; limit 5; locked from level 2 up to day 2; needs barrier level 1.
    const Case cases[] = {
        {"all hold", 17, 1, 1, 1, true},        {"one tool short", 16, 1, 1, 1, false},
        {"maxed out", 1000, 5, 9, 1, false},    {"locked today", 1000, 2, 2, 1, false},
        {"free the next day", 1000, 2, 3, 1, true}, {"prerequisite unmet", 1000, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        UpgradeFixture f;
        auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
        auto& barrier = f.Make<BarrierHealthUpgradeEntity>("BarrierHealth");
        tower.limit = 5;
        tower.dayLimits = {{.Day = 2, .Limit = 2}};
        tower.prerequisites = {{.Entity = &barrier, .Level = 1}};
        f.saveData.Data().Tools = c.tools;
        f.saveData.Data().TowerHealthLevel = c.level;
        f.saveData.Data().BarrierHealthLevel = c.barrierLevel;
        f.zones.Day = c.day;
        // The price is 10 + 7 x level, so 17 holds only for the rows at level 1. This pins the
        // figure on which the rows with 17 and 16 tools depend.
        if (c.level == 1) {
            EXPECT_EQ(tower.Cost(), 17);
        }
        EXPECT_EQ(tower.Upgradeable(), c.upgradeable) << c.what;
    }
}

// Upgrade raises the level and fires OnUpgrade without a purchase. The limit, the day limit and
// the empty purse would each refuse here, yet level 2 becomes 3, so a caller has to do its own
// checks first.
TEST(UpgradeModel, UpgradeChecksNothingAndAlwaysRaisesTheLevelAndItsEvent) {
    UpgradeFixture f;
    auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
    tower.limit = 2;
    // The fixture starts on day 1, inside this entry's range, and a limit of 0 locks every level.
    // The upgrade is thus locked for the day as well as maxed out.
    tower.dayLimits = {{.Day = 5, .Limit = 0}};
    f.saveData.Data().TowerHealthLevel = 2;
    int raised = 0;
    tower.OnUpgrade.Add([&] { ++raised; });
    tower.Upgrade();
    EXPECT_EQ(tower.Level(), 3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(f.saveData.Value().Tools, 0) << "nothing is paid";
}

TEST(UpgradeModel, APhaseUpgradeThatCostsAllTheMoneyIsBoughtDownToZero) {
    UpgradeFixture f;
    auto& fireRate = f.Make<FireRateUpgradeEntity>("FireRate");
    fireRate.limit = 40;
    f.saveData.Data().FireRateLevel = 2;
    // Level 2 costs 10 + 2 x 7 = 24 and the purse holds exactly that, which fixes the edge: having
    // the price is enough, nothing needs to remain.
    f.saveData.Data().Money = fireRate.Cost();  // 24
    // Recording the pairs shows that the payment is one change from 24 to 0, with no intermediate
    // value reported.
    std::vector<std::pair<int32_t, int32_t>> moneyChanges;
    f.saveData.OnMoneyChanged.Add([&](int32_t before, int32_t after) { moneyChanges.emplace_back(before, after); });
    int raised = 0;
    fireRate.OnUpgrade.Add([&] { ++raised; });
    ASSERT_TRUE(fireRate.Affordable());
    fireRate.BuyUpgrade();
    EXPECT_EQ(f.saveData.Value().Money, 0);
    EXPECT_EQ(fireRate.Level(), 3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(moneyChanges, (std::vector<std::pair<int32_t, int32_t>>{{24, 0}}));
    // The default of -1 marks a key that was not written, so reading 3 and 0 shows that both
    // values reached the settings without a separate save call here.
    EXPECT_EQ(f.runtime.Settings().GetInt(Tolvane::Core::SettingsKeys::FireRateLevel, -1), 3);
    EXPECT_EQ(f.runtime.Settings().GetInt(Tolvane::Core::SettingsKeys::Money, -1), 0);
}

TEST(UpgradeModel, WithoutMoneyAPhaseUpgradeIsGrantedByAWatchedVideo) {
    struct Case {
        const char* what;
        Engine::AdvertReadiness readiness;
        bool watchedToEnd;
        int32_t levelAfter;
    };
    // The last two rows keep watchedToEnd true, so only the missing video can explain why their
    // level stays at 0.
    const Case cases[] = {
        {"a video watched to the end", Engine::AdvertReadiness::Ready, true, 1},
        {"a video closed early", Engine::AdvertReadiness::Ready, false, 0},
        {"no video ready", Engine::AdvertReadiness::NotReady, true, 0},
        {"a broken advert network", Engine::AdvertReadiness::Failing, true, 0},
    };
    for (const Case& c : cases) {
        UpgradeFixture f;
        f.AddAdControl();
        auto& income = f.Make<IncomeUpgradeEntity>("Income");
        f.Ads().SetReadiness(Engine::AdvertKind::Rewarded, c.readiness);
        f.Ads().SetWatchedToEnd(c.watchedToEnd);
        // At level 0 the price is 10, so this leaves 9, one short. That is the condition under
        // which BuyUpgrade turns to the rewarded video instead of the purse.
        f.saveData.Data().Money = income.Cost() - 1;
        income.BuyUpgrade();
        EXPECT_EQ(income.Level(), 0) << c.what << ": nothing before the video has ended";
        // The grant arrives through later frames, not inside BuyUpgrade, so the runtime has to run
        // on before the level is read again.
        f.Run(10.0f);
        EXPECT_EQ(income.Level(), c.levelAfter) << c.what;
        EXPECT_EQ(f.saveData.Value().Money, 9) << c.what << ": the money is never spent";
        if (c.levelAfter > 0) {
            EXPECT_EQ(f.runtime.Settings().GetInt(Tolvane::Core::SettingsKeys::IncomeLevel, -1), 1);
        }
    }
}

// At level 0 the price is 10 tools: 9 are refused although 1000 money lies beside them, and 30
// leave 20. A refusal is silent, with neither a tool change nor a log line.
TEST(UpgradeModel, APreparationUpgradeIsBoughtWithToolsOrNotAtAll) {
    UpgradeFixture f;
    auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
    f.saveData.Data().Tools = 9;
    f.saveData.Data().Money = 1000;
    int toolChanges = 0;
    f.saveData.OnToolsChanged.Add([&](int32_t, int32_t) { ++toolChanges; });
    tower.BuyUpgrade();
    EXPECT_EQ(tower.Level(), 0) << "money does not buy it";
    EXPECT_EQ(toolChanges, 0);
    EXPECT_TRUE(f.log.Lines().empty()) << "and nothing is reported";
    f.saveData.Data().Tools = 30;
    tower.BuyUpgrade();
    EXPECT_EQ(tower.Level(), 1);
    EXPECT_EQ(f.saveData.Value().Tools, 20);
    EXPECT_EQ(f.saveData.Value().Money, 1000);
}

TEST(UpgradeModel, AListHoldsItsUpgradesOnceWhicheverLoadsFirst) {
    for (const bool listFirst : {true, false}) {
        UpgradeFixture f;
        UpgradeListEntityRuntimeSet* list = nullptr;
        if (listFirst) list = &f.runtime.Assets().Create<UpgradeListEntityRuntimeSet>("RuntimeSets/Base");
        auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
        auto& barrier = f.Make<BarrierHealthUpgradeEntity>("Base/BarrierHealth");
        // This one has the same type as tower but is given no runtimeSet. Its absence from Items
        // shows that membership follows that pointer and not the type.
        auto& unlisted = f.Make<TowerHealthUpgradeEntity>("Unlisted");
        if (!listFirst) list = &f.runtime.Assets().Create<UpgradeListEntityRuntimeSet>("RuntimeSets/Base");
        tower.runtimeSet = list;
        barrier.runtimeSet = list;
        int changes = 0;
        list->OnChange.Add([&] { ++changes; });
        // Enabling is what makes the upgrades join, so the lists and the change counter must be
        // set up before it. With the list first there are two joins. With the upgrades first, two
        // joins come before the list clears itself without an event, and refilling it adds two
        // more.
        f.runtime.Assets().EnableAll();
        EXPECT_EQ(list->Items, (std::vector<PreparationUpgradeEntity*>{&tower, &barrier}))
            << (listFirst ? "list loaded first" : "upgrades loaded first");
        EXPECT_EQ(changes, listFirst ? 2 : 4) << "the list empties itself quietly before it fills";
        (void)unlisted;
    }
}

TEST(UpgradeModel, AnUpgradeMovesToItsNewListAndLeavesItAtShutdown) {
    UpgradeFixture f;
    auto& base = f.runtime.Assets().Create<UpgradeListEntityRuntimeSet>("RuntimeSets/Base");
    auto& commander = f.runtime.Assets().Create<UpgradeListEntityRuntimeSet>("RuntimeSets/Commander");
    auto& tower = f.Make<TowerHealthUpgradeEntity>("TowerHealth");
    tower.runtimeSet = &base;
    f.runtime.Assets().EnableAll();
    tower.runtimeSet = &commander;
    // Joining the new list also takes the upgrade out of the one it joined before, so it does not
    // sit in both.
    tower.AddToRuntimeSet();
    EXPECT_TRUE(base.Items.empty());
    EXPECT_EQ(commander.Items, std::vector<PreparationUpgradeEntity*>{&tower});
    // The lists hold plain pointers, so an entry left behind at shutdown could outlive its
    // upgrade.
    f.runtime.Assets().DisableAll();
    EXPECT_TRUE(commander.Items.empty());
}

}  // namespace
