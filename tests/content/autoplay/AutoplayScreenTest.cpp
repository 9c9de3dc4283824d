// What the built-in player reads off a loaded level's screen: the numbers as the buttons print
// them, and the phase buttons' names, prices and messages.

#include "content/AutoplayScreen.h"

#include "game/economy/NumberFormat.h"

#include "support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The table pairs printed text with the value expected back, and nullopt stands for text that is
// no number at all. A suffix needs digits before it, so "K" gives nothing, and an unknown suffix
// spoils the whole text, so "12x" is not read as 12.
TEST(AutoplayScreen, ReadsNumbersAsTheCountersAndButtonsPrintThem) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const std::vector<Case> cases{
        {"250", 250.0}, {"1.5K", 1500.0}, {"1.12K", 1120.0}, {"1000K", 1.0e6}, {"2M", 2.0e6}, {"0", 0.0},
        {"MAX", std::nullopt}, {"Locked", std::nullopt}, {"", std::nullopt}, {"K", std::nullopt}, {"12x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Content::ReadShortNumber(c.text), c.number) << c.text;
    // The printed form is rounded, so the value read back may be off by half a percent: about 6173
    // for 1234567, but only 0.035 for 7, which must come back practically exact.
    for (const int64_t amount : {7, 999, 1000, 1234, 56789, 1234567})
        EXPECT_NEAR(*Content::ReadShortNumber(NumberFormat::Short(amount)), static_cast<double>(amount), amount * 0.005)
            << amount;
}

TEST(AutoplayScreen, ReadsThePhaseButtonsOfARunningWave) {
    SaveData record;
    record.WaveLevel = 5;  // day 2: merges into level 2 are allowed
    record.Money = 100000;
    // The index is the soldier level, so this is three soldiers of level 1, enough for one merge
    // into level 2.
    record.SoldierTable = std::vector<int32_t>{0, 3};
    TestSupport::PlayedLevel level{record};
    ASSERT_TRUE(level.StartWave());
    level.game.RunFor(0.5f);
    Content::AutoplayScreen screen;
    screen.Find(level.game.Runtime());

    const Content::Offer soldier = screen.Soldier();
    EXPECT_EQ(soldier.name, "Buy Soldier");
    ASSERT_TRUE(soldier.price);
    // Comparing with the asset's own cost keeps the test valid when the price is retuned.
    EXPECT_EQ(*soldier.price, level.game.Assets().upgrades.soldierBuy.Cost());
    EXPECT_FALSE(soldier.forAdvert);
    EXPECT_TRUE(screen.Reaches(soldier.button));

    const Content::Offer merge = screen.Merge();
    EXPECT_TRUE(screen.MergeShowing());
    ASSERT_TRUE(merge.price) << merge.message;
    EXPECT_TRUE(screen.Reaches(merge.button));

    std::vector<std::string> names;
    for (const Content::Offer& offer : screen.Upgrades()) names.push_back(offer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Fire Rate", "Income"})) << "in screen order, left to right";
    EXPECT_FALSE(screen.UpgradesPanelOpen());
    EXPECT_FALSE(screen.Reaches(screen.UpgradesOpener())) << "between waves only";
    EXPECT_FALSE(screen.OpenScreen());
}

}  // namespace
