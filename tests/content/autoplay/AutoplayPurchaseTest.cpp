// What the autoplay buys during a wave of a real level.

#include "content/AutoplayPlayer.h"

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

}  // namespace
