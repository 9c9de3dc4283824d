// Rewards of rewarded adverts (free soldiers, the fire-rate boost), the test grants and the
// income calculator.

#include "game/ads/SDKManager.h"
#include "game/economy/MoneyCalculator.h"
#include "game/economy/RewardManager.h"
#include "game/economy/VrkAddMoney.h"
#include "game/economy/upgrades/SoldierBuyUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyingLevelUpgradeEntity.h"

#include "game/economy/upgrades/UpgradeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins the reward manager to a boost variable, an advert control and an SDKManager that reaches
// the fixture's save record. The two boost events write their name and the multiplier of that
// moment into events, so one list shows both the order of the events and the value their listeners
// see.
struct RewardFixture : UpgradeTestSupport::UpgradeFixture {
    Tolvane::Core::FloatVariable& boost = runtime.Assets().Create<Tolvane::Core::FloatVariable>("Variables/Boost");
    RewardManager& rewards = runtime.Assets().Create<RewardManager>("Economy/RewardManager");
    Tolvane::Core::SaveManager& saveManager = runtime.Assets().Create<Tolvane::Core::SaveManager>("Managers/Save");
    SDKManager* sdk = nullptr;
    std::vector<std::string> events;

    RewardFixture() {
        AddAdControl();
        saveManager.SaveData = &saveData;
        sdk = &runtime.CreateGameObject("SDK").AddComponent<SDKManager>();
        sdk->saveManager = &saveManager;
        // 1 is the multiplier without a boost, the value that the end of a boost must bring back.
        boost.SetInitialValue(1.0f);
        rewards.boostMultiplier = &boost;
        // Reading the variable inside the handler shows that it is set before the event is raised:
        // the entry is "started 2", not "started 1".
        rewards.onFireRateBoostStarted.Add([this] { events.push_back("started " + Multiplier()); });
        rewards.onFireRateBoostFinished.Add([this] { events.push_back("finished " + Multiplier()); });
    }
    // The cast drops decimals, which loses nothing for the multipliers 1 and 2 used here.
    std::string Multiplier() const { return std::to_string(static_cast<int>(boost.Value())); }
};

TEST(RewardManager, ABoostDoublesTheFireRateForAMinuteOfRealTime) {
    RewardFixture f;
    f.rewards.BoostFireRate();
    EXPECT_EQ(f.events, (std::vector<std::string>{"started 2"}));
    f.runtime.GetTime().SetTimeScale(0.0f);  // real time: the pause does not stop it
    // Stops half a second short of the minute; the next run goes to 60.5 s, just past it.
    f.Run(59.5f);
    EXPECT_FLOAT_EQ(f.boost.Value(), 2.0f);
    f.Run(1.0f);
    EXPECT_FLOAT_EQ(f.boost.Value(), 1.0f);
    // A boost that runs out raises the finished event twice, so its listeners must bear a repeat.
    EXPECT_EQ(f.events, (std::vector<std::string>{"started 2", "finished 1", "finished 1"}))
        << "the action and the kill hook after it both reset";
    EXPECT_FALSE(f.rewards.BoostRunning());
}

TEST(RewardManager, ASecondBoostRestartsTheMinute) {
    RewardFixture f;
    f.rewards.BoostFireRate();
    f.Run(30.0f);
    f.rewards.BoostFireRate();
    // The second call first ends the running boost, with a single finished event, and then starts
    // anew.
    EXPECT_EQ(f.events, (std::vector<std::string>{"started 2", "finished 1", "started 2"}));
    // The first boost would have run out 30 s into this stretch. Its old timer must not reset the
    // multiplier of the second.
    f.Run(45.0f);
    EXPECT_FLOAT_EQ(f.boost.Value(), 2.0f) << "75 s after the first, 45 s after the second";
    // 45 + 16 = 61 s after the second start, so the new minute is over.
    f.Run(16.0f);
    EXPECT_FLOAT_EQ(f.boost.Value(), 1.0f);
}

TEST(RewardManager, CancellingEndsTheBoostOnce) {
    RewardFixture f;
    f.rewards.CancelFireRateBoost();
    EXPECT_TRUE(f.events.empty()) << "nothing to cancel";
    f.rewards.BoostFireRate();
    f.rewards.CancelFireRateBoost();
    // Cancelling raises the finished event once, unlike a boost that runs out.
    EXPECT_EQ(f.events, (std::vector<std::string>{"started 2", "finished 1"}));
    // Runs past the minute to show that no timer of the cancelled boost is left to raise another
    // event.
    f.Run(61.0f);
    EXPECT_EQ(f.events.size(), 2u);
}

TEST(RewardManager, RewardsNeedAnAdvert) {
    RewardFixture f;
    auto& level = f.Make<SoldierBuyingLevelUpgradeEntity>("SoldierBuyingLevel");
    auto& soldier = f.Make<SoldierBuyUpgradeEntity>("SoldierBuy");
    // The soldier's price is multiplied by the level of this upgrade, so the two are wired
    // together.
    soldier.soldierBuyingLevelUpgrade = &level;
    f.rewards.soldierBuyUpgradeEntity = &soldier;
    int upgrades = 0;
    soldier.OnUpgrade.Add([&] { ++upgrades; });

    // Without a ready advert neither reward may change anything: no soldier, no event, no
    // multiplier.
    f.Ads().SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::NotReady);
    f.rewards.FreeSoldier();
    f.rewards.BoostFireRate();
    EXPECT_EQ(upgrades, 0);
    EXPECT_TRUE(f.events.empty());
    EXPECT_FLOAT_EQ(f.boost.Value(), 1.0f);

    f.Ads().SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::Ready);
    f.rewards.FreeSoldier();
    // One advert gives three soldiers, and OnUpgrade is raised for each of them.
    EXPECT_EQ(upgrades, 3);
    EXPECT_EQ(soldier.Level(), 3);
    EXPECT_EQ(f.saveData.Value().Money, 0) << "free";
}

TEST(RewardManager, FreeSoldiersAreGivenOnlyWhileTheTowerHasPlaceForThem) {
    RewardFixture f;
    auto& level = f.Make<SoldierBuyingLevelUpgradeEntity>("SoldierBuyingLevel");
    auto& soldier = f.Make<SoldierBuyUpgradeEntity>("SoldierBuy");
    auto& full = f.runtime.Assets().Create<Tolvane::Core::BoolVariable>("Variables/IsTowerFull");
    soldier.soldierBuyingLevelUpgrade = &level;
    f.rewards.soldierBuyUpgradeEntity = &soldier;
    f.rewards.isTowerFull = &full;
    int placed = 0;
    constexpr int kPlaces = 2;
    // Plays the tower: the flag is false after the first soldier and true after the second.
    // FreeSoldier therefore has to look at it again between two soldiers, not just once at the
    // start.
    soldier.OnUpgrade.Add([&] { full.SetValue(++placed >= kPlaces); });  // the tower's part

    f.rewards.FreeSoldier();
    EXPECT_EQ(placed, kPlaces) << "the third has no place";
    EXPECT_EQ(soldier.Level(), kPlaces) << "no level, and no dearer soldier, for it";

    // The cast holds only while the runtime's Java host is the desktop one, which records its
    // calls.
    auto& host = static_cast<Engine::DesktopJavaHost&>(Engine::JavaHost::Of(f.runtime));
    // Drops the calls of the first advert, so that the loop below judges the second request alone.
    host.ClearCalls();
    f.rewards.FreeSoldier();
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Warning, "No place for a free soldier!"));
    for (const Engine::JavaCall& call : host.Calls()) EXPECT_NE(call.member, "ShowRewardedAds") << "no advert offered";
    EXPECT_EQ(soldier.Level(), kPlaces);
}

TEST(VrkAddMoney, GrantsAThousandWhenARewardedAdvertStarts) {
    RewardFixture f;
    // Nothing is assigned to this component; it finds the adverts and the save record by itself.
    auto& grants = f.runtime.CreateGameObject("Grants").AddComponent<VrkAddMoney>();
    f.Ads().SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::NotReady);
    grants.AddMoney();
    EXPECT_EQ(f.saveData.Value().Money, 0);
    f.Ads().SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::Ready);
    grants.AddMoney();
    EXPECT_EQ(f.saveData.Value().Money, 1000) << "at once, before the advert ends";
    // Leaves a minute between the two adverts before the next one is asked for.
    f.Run(60.0f);
    grants.AddTools();
    EXPECT_EQ(f.saveData.Value().Tools, 1000);
}

TEST(MoneyCalculator, SumsTheExpectedMoneyOfTheFirstDays) {
    RewardFixture f;
    auto& calculator = f.runtime.CreateGameObject("Calculator").AddComponent<MoneyCalculator>();
    // No days give a sum of 0, even before the other inputs are set.
    calculator.N = 0;
    calculator.Calculate();
    EXPECT_EQ(calculator.Result, 0);
    // The increases per day count from the second day: the wave power is 10 and then 12, the money
    // per day 5 and then 8.
    calculator.N = 2;
    calculator.BaseWavePower = 10;
    calculator.PowerIncrease = 2;
    calculator.BaseMoney = 1;
    calculator.BaseMoneyPerDay = 5;
    calculator.MoneyIncreasePerDay = 3;
    calculator.BaseMoneyPerWave = 4;
    calculator.MoneyIncreasePerWave = 1;
    calculator.Calculate();
    // Day 1: ceil(10 x 3.05 + 5 + 0 + 3 x (4 + 1)) = ceil(50.5) = 51.
    // Day 2: ceil(12 x 3.05 + 5 + 3 + 3 x (4 + 5)) = ceil(71.6) = 72.
    EXPECT_EQ(calculator.Result, 51 + 72);
}

}  // namespace
