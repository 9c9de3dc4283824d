// What the autoplay buys during a wave of a real level, through the level's own buttons.

#include "content/AutoplayPlayer.h"
#include "content/AutoplayProfile.h"

#include "game/defence/Tower.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AutoplayPurchases, ASoldierFallingAsAnotherIsBoughtDoesNotStopThePurchases) {
    SaveData record;
    record.WaveLevel = 2;
    record.Money = 100000;
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    std::vector<std::string> lines;
    auto& player = Content::StartAutoplay(game.Runtime(), game.Assets(),
                                          {.days = 1, .print = [&](const std::string& line) { lines.push_back(line); }});
    Tower* tower = game.Runtime().FindObjectOfType<Tower>();
    ASSERT_NE(tower, nullptr);
    // Every soldier bought comes as one of the tower's falls: the count stands still.
    game.Assets().upgrades.soldierBuy.OnUpgrade.Add(*tower, 99, [tower] { tower->RemoveSoldier(1); });
    const auto bought = [&] {
        const auto& purchases = player.Counts().purchases;
        const auto found = purchases.find("Buy Soldier");
        return found == purchases.end() ? 0 : found->second;
    };
    ASSERT_TRUE(game.RunUntil([&] { return bought() >= 3; }, 30.0f));
    for (const std::string& line : lines) EXPECT_EQ(line.find("did not reach the tower"), std::string::npos) << line;
}

// A save whose twelve level-1 soldiers fill the tower: no soldier can be bought, and the only way on
// is the merge the campaign allows from day 2. The player finds it on the merge button during the
// day's first wave, or it is not there for a player to find.
TEST(AutoplayPurchases, MergesThroughTheMergeButtonInTheFirstWaveOfASavedFullTower) {
    SaveData record;
    record.WaveLevel = 17;  // the morning of day 5
    record.Money = 5000;
    record.SoldierTable = std::vector<int32_t>{0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    std::vector<std::string> lines;
    auto& player = Content::StartAutoplay(
        game.Runtime(), game.Assets(),
        {.days = 1, .print = [&](const std::string& line) { lines.push_back(line); }, .profile = *Content::FindAutoplayProfile("soldiers-only")});
    const auto merged = [&] {
        const auto& purchases = player.Counts().purchases;
        return purchases.count("Merge") ? purchases.at("Merge") : 0;
    };
    ASSERT_TRUE(game.RunUntil([&] { return player.Waves().Running(); }, 10.0f)) << "the morning wave starts";
    EXPECT_TRUE(game.RunUntil([&] { return merged() > 0 || !player.Waves().Running(); }, 120.0f));
    EXPECT_GT(merged(), 0) << "no merge in the first wave";
    EXPECT_EQ(player.Counts().wavesStarted, 1);
    EXPECT_TRUE(game.RunUntil([&] { return (*game.Record().SoldierTable)[2] >= 1; }, 5.0f))
        << "a level-2 soldier stands once the three have walked together";
    for (const std::string& line : lines) EXPECT_EQ(line.find("merge possible but"), std::string::npos) << line;
}

}  // namespace
