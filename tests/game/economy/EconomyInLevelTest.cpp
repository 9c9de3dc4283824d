// The economy in a real level scene: counters, the phase buttons during a wave, coins that reach
// the counter, and purchases reaching the tower.

#include "content/EconomyAssets.h"

#include "game/defence/Tower.h"
#include "game/economy/MoneyField.h"
#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/PhaseButtonGroup.h"
#include "game/ui/SoldierButton.h"

#include "engine/ui/Button.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets the wave state variable directly, so no wave has to be played. The buttons follow each
// change without a frame in between, and so does the counter: adding 500 to 1500 turns 1.5K into
// 2K at once.
TEST(EconomyInLevel, CountersFollowTheRecordAndThePhaseButtonsShowDuringAWave) {
    TestSupport::HeadlessGame game{SaveData{.Money = 1500}};
    game.LoadLevel();
    game.RunFor(0.1f);  // the counters read the record before their first frame
    Engine::Runtime& runtime = game.Runtime();
    auto* money = runtime.FindObjectOfType<MoneyField>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->moneyText->text, "1.5K");
    game.Assets().saveData.AddMoney(500);
    EXPECT_EQ(money->moneyText->text, "2K");

    auto* group = runtime.FindObjectOfType<PhaseButtonGroup>();
    auto* upgrades = runtime.FindObjectOfType<BaseUpgradesButton>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(upgrades, nullptr);
    EXPECT_TRUE(group->Hidden());
    EXPECT_FALSE(upgrades->Hidden());
    auto& waveState = Content::FindEconomyAssets(runtime).waveState;
    waveState.SetValue(WaveController::WaveState::STARTED);
    EXPECT_FALSE(group->Hidden());
    EXPECT_TRUE(upgrades->Hidden());
    waveState.SetValue(WaveController::WaveState::CLEARED);
    EXPECT_TRUE(group->Hidden());
    EXPECT_FALSE(upgrades->Hidden());
}

// Money is credited when the coins arrive, not when they burst. The record must therefore still be
// 0 after one second and reach exactly 25 within the next four.
TEST(EconomyInLevel, BurstCoinsFlyToTheCounterAndAreCredited) {
    TestSupport::HeadlessGame game{SaveData{.Money = 0}};
    game.LoadLevel();
    Content::FindEconomyAssets(game.Runtime()).moneyBurster.Burst(25, {4.0f, 0.5f, 4.0f}, true);
    game.RunFor(1.0f);
    EXPECT_EQ(game.Record().Money, 0) << "the coins lie on the ground first";
    EXPECT_TRUE(game.RunUntil([&] { return game.Record().Money == 25; }, 4.0f));
    EXPECT_EQ(game.Runtime().FindObjectOfType<MoneyField>()->moneyText->text, "25");
}

TEST(EconomyInLevel, APurchaseReachesTheTowerOnce) {
    TestSupport::HeadlessGame game{SaveData{.Money = 100000}};
    game.LoadLevel();
    auto* tower = game.Runtime().FindObjectOfType<Tower>();
    ASSERT_NE(tower, nullptr);
    game.RunFor(0.5f);  // the tower places the saved soldiers first
    // Taken after the saved soldiers are placed; an earlier count would mix them with the
    // purchase. The difference must be exactly 1, so a purchase handled twice would fail here.
    const int32_t before = tower->NumberOfSoldiers();
    game.Assets().upgrades.soldierBuy.BuyUpgrade();
    game.RunFor(0.1f);
    EXPECT_EQ(tower->NumberOfSoldiers(), before + 1);
    EXPECT_EQ(game.Assets().upgrades.soldierBuy.Level(), 1);
}

TEST(EconomyInLevel, TheFreeSoldiersFillTheTowerAndAreNoLongerOfferedOverMax) {
    SaveData record;
    // 1 + 10 soldiers stand on 12 points, so just one of the free soldiers can be placed.
    record.SoldierTable = std::vector<int32_t>{1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // one place of 12 left
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    game.RunFor(0.5f);
    Engine::Runtime& runtime = game.Runtime();
    auto* tower = runtime.FindObjectOfType<Tower>();
    auto* soldierButton = runtime.FindObjectOfType<SoldierButton>();
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(soldierButton, nullptr);
    ASSERT_EQ(tower->NumberOfSoldiers(), 11);
    // The offer is checked during a wave, when the phase buttons are shown.
    Content::FindEconomyAssets(runtime).waveState.SetValue(WaveController::WaveState::STARTED);
    Engine::GameObject& free = *soldierButton->freeField;
    ASSERT_TRUE(free.ActiveInHierarchy()) << "no money: the free soldiers are offered";

    // The soldier arrives some time after the press, hence the wait of up to ten seconds.
    free.GetComponent<Engine::Button>()->Press();
    ASSERT_TRUE(game.RunUntil([&] { return tower->NumberOfSoldiers() == 12; }, 10.0f)) << "the advert's soldier";
    // Gives further free soldiers time to arrive. The count must stay at 12 and the buying count
    // at 1, so a soldier without a place is neither added nor counted as bought.
    game.RunFor(1.0f);
    EXPECT_EQ(tower->NumberOfSoldiers(), 12);
    EXPECT_EQ(game.Record().SoldierBuyingCount, 1) << "only the soldier that had a place";
    // With the tower full, the button shows MAX in place of a price and the free offer has to
    // disappear, although there is still no money.
    EXPECT_EQ(soldierButton->infoText->text, "MAX");
    EXPECT_FALSE(free.ActiveInHierarchy()) << "no offer over MAX";
}

}  // namespace
