/*
 * Checks what happens between a cleared wave and the next morning: how rewards are split and
 * credited, which screen appears, and what a claim pays and sets off. The tests start a Campaign
 * at a chosen wave and let simulated seconds pass; a day has four waves, so waves 4, 8, 16 and 20
 * are the nights of days 1, 2, 4 and 5. Listeners go into onLevelBuilt before StartAtWave, because
 * the handler they attach to comes with the level. On a night the order is ShowCorrectScreen,
 * about two seconds of waiting, then Claim or ClaimReward.
 */
#include "DayFlowFixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using DayFlowTest::Campaign;

// Builds an expected list of count equal shares and an optional tail for the remainder: Repeat(22,
// 20, {10}) is twenty shares of 22 and one of 10, 450 in all.
std::vector<int32_t> Repeat(int32_t value, size_t count, std::vector<int32_t> tail = {}) {
    std::vector<int32_t> shares(count, value);
    shares.insert(shares.end(), tail.begin(), tail.end());
    return shares;
}

// Money is cut into twenty shares of amount / 20, rounded down, plus one more for a remainder: 212
// gives twenty of 10 and one of 12. Tools split the same way for the larger amounts here, but 15
// and 5 become single units. An amount of 0 still gives twenty empty money shares, yet no tool
// share.
TEST(AreaClearHandler, RewardsFlyInSharesThatAddUpToTheAmount) {
    struct Case {
        int32_t amount;
        std::vector<int32_t> money, tools;
    };
    const std::vector<Case> cases{
        {450, Repeat(22, 20, {10}), Repeat(22, 20, {10})},
        {212, Repeat(10, 20, {12}), Repeat(10, 20, {12})},
        {15, Repeat(0, 20, {15}), Repeat(1, 15)},
        {0, Repeat(0, 20), {}},
        {5, Repeat(0, 20, {5}), Repeat(1, 5)},
        {45, Repeat(2, 20, {5}), Repeat(2, 20, {5})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreaClearHandler::MoneyShares(c.amount), c.money) << "money " << c.amount;
        EXPECT_EQ(AreaClearHandler::ToolShares(c.amount), c.tools) << "tools " << c.amount;
    }
}

// This moneyFlight only stores the arrival callbacks, so the test decides when each share lands.
// The first twenty bring 20 * 22 = 440 and the last one the remaining 10.
TEST(AreaClearHandler, FlyingSharesAreCreditedOnArrival) {
    Campaign f;
    std::vector<std::function<void()>> inFlight;
    f.onLevelBuilt = [&](AreaClearHandler& h) {
        h.moneyFlight = [&](glm::vec2, glm::vec2, std::function<void()> arrived) { inFlight.push_back(arrived); };
    };
    f.StartAtWave(1);
    f.Handler().SpreadMoney({0.0f, 0.0f}, 450, "waveReward");
    EXPECT_EQ(f.Money(), 0) << "nothing is paid before the coins arrive";
    ASSERT_EQ(inFlight.size(), 21u);
    for (size_t i = 0; i < 20; ++i) inFlight[i]();
    EXPECT_EQ(f.Money(), 440);
    inFlight.back()();
    EXPECT_EQ(f.Money(), 450);
}

// An ordinary wave is paid at once, with no claim. The checks at 1.9 and 2.1 seconds bracket the
// moment of the handover.
TEST(AreaClearHandler, WaveClearPaysTheWaveRewardAndHandsOverToTheTimeLapseTwoSecondsLater) {
    Campaign f;
    int timeLapses = 0;
    f.onLevelBuilt = [&](AreaClearHandler& h) { h.onWaveClearEffectFinished.Add([&] { ++timeLapses; }); };
    f.StartAtWave(3);
    f.Handler().ShowCorrectScreen();
    EXPECT_EQ(f.Money(), 54);
    EXPECT_EQ(f.Tools(), 6);
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Info, "playwavesound"));
    EXPECT_TRUE(f.Handler().waveClearEffect->ActiveSelf());
    f.Run(1.9f);
    EXPECT_EQ(timeLapses, 0);
    f.Run(0.2f);
    EXPECT_EQ(timeLapses, 1);
    EXPECT_FALSE(f.Handler().waveClearEffect->ActiveSelf()) << "the banner has scaled out";
    EXPECT_FALSE(f.Handler().dayClearScreen->ActiveSelf());
    EXPECT_EQ(f.Wave(), 3) << "the time lapse advances the wave, not the handler";
}

TEST(AreaClearHandler, NightShowsTheDayScreenWithDayOrZoneText) {
    struct Case {
        int32_t wave;
        int32_t money, tools;
        std::string text;
    };
    // Zones of 2 and 3 days: day 1 ends no zone, day 2 ends zone 1, day 4 is a plain day of zone 2.
    const std::vector<Case> cases{
        {4, 200, 5, "DAY 1\nCOMPLETED"},
        {8, 202, 7, "ZONE 1\nCOMPLETED"},
        {16, 206, 11, "DAY 4\nCOMPLETED"},
    };
    // A new Campaign for each case keeps money and elapsed time from carrying over into the next
    // one.
    for (const Case& c : cases) {
        Campaign f;
        f.StartAtWave(c.wave);
        AreaClearHandler& h = f.Handler();
        h.ShowCorrectScreen();
        f.Run(1.9f);
        EXPECT_FALSE(h.dayClearScreen->ActiveSelf());
        f.Run(0.2f);
        EXPECT_TRUE(h.dayClearScreen->ActiveSelf()) << "wave " << c.wave;
        EXPECT_EQ(h.collectableMoneyAmount, c.money);
        EXPECT_EQ(h.collectableToolsAmount, c.tools);
        EXPECT_EQ(h.moneyText->text, std::to_string(c.money));
        EXPECT_EQ(h.toolText->text, std::to_string(c.tools));
        EXPECT_EQ(h.dayText->text, c.text);
        EXPECT_EQ(f.Money(), 0) << "the day is paid only when claimed";
    }
}

// The claim credits the money immediately, but the next level loads about three seconds later: at
// 2.9 seconds the wave is still 4, and within one more second wave 5 and day 2 must be in place.
TEST(AreaClearHandler, PlainClaimPaysOnceWithAnInterstitialAndLoadsTheNextMorning) {
    Campaign f;
    f.StartAtWave(4);
    AreaClearHandler& h = f.Handler();
    h.ShowCorrectScreen();
    f.Run(2.1f);
    h.Claim();
    EXPECT_FALSE(h.claimButton->IsInteractable());
    EXPECT_FALSE(h.claimButtonNoThanks->IsInteractable());
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Info, "vrklog showad!"));
    EXPECT_EQ(f.Money(), 200);
    EXPECT_EQ(f.Tools(), 5);
    // Called directly, past the disabled buttons, so the handler itself has to refuse the second
    // payment.
    h.Claim();
    EXPECT_EQ(f.Money(), 200) << "a second claim pays nothing";
    // Starting the campaign may already have counted a load, so only a rise above this number
    // shows the one the claim causes.
    const int loads = f.levelLoads;
    f.Run(2.9f);
    EXPECT_EQ(f.Wave(), 4);
    ASSERT_TRUE(f.RunUntil([&] { return f.levelLoads > loads; }, 1.0f));
    EXPECT_EQ(f.Wave(), 5);
    EXPECT_EQ(f.zones.Day, 2);
}

// ClaimReward sets isVideoCompleted but pays nothing yet; the payment follows when focus returns,
// and the flag is then cleared. Day 4 offers 206 money and 11 tools, so threefold is 618 and 33.
TEST(AreaClearHandler, RewardedClaimPaysThreefoldWhenTheVideoGivesTheFocusBack) {
    Campaign f;
    f.StartAtWave(16);
    AreaClearHandler& h = f.Handler();
    h.ShowCorrectScreen();
    f.Run(2.1f);
    h.ClaimReward();
    EXPECT_TRUE(h.isVideoCompleted);
    EXPECT_EQ(f.Money(), 0);
    ASSERT_TRUE(f.RunUntil([&] { return f.Money() > 0; }, 60.0f));
    EXPECT_EQ(f.Money(), 618);
    EXPECT_EQ(f.Tools(), 33);
    EXPECT_FALSE(h.isVideoCompleted);
    ASSERT_TRUE(f.RunUntil([&] { return f.Wave() == 17; }, 4.0f));
}

TEST(AreaClearHandler, RewardedClaimWithoutAVideoGivesTheButtonsBack) {
    for (const auto readiness : {Engine::AdvertReadiness::NotReady, Engine::AdvertReadiness::Failing}) {
        Campaign f;
        f.ads.SetReadiness(Engine::AdvertKind::Rewarded, readiness);
        f.StartAtWave(4);
        AreaClearHandler& h = f.Handler();
        h.ShowCorrectScreen();
        f.Run(2.1f);
        h.ClaimReward();
        EXPECT_FALSE(h.isVideoCompleted);
        EXPECT_TRUE(h.claimButton->IsInteractable());
        EXPECT_TRUE(h.claimButtonNoThanks->IsInteractable());
        // A focus return is what pays a completed video, so this round trip shows that the failed
        // request left no payment pending.
        f.runtime.SetApplicationFocus(false);
        f.runtime.SetApplicationFocus(true);
        f.Run(0.5f);
        EXPECT_EQ(f.Money(), 0) << "no reward without a video";
        h.Claim();
        EXPECT_EQ(f.Money(), 200) << "the plain claim still works";
    }
}

// The last day also ends a zone, yet the listeners for both screens must stay silent, since the
// campaign starts over instead of moving on to another zone. The start counts as the first level
// load, so the second one is the restart.
TEST(AreaClearHandler, ClaimingTheLastNightRestartsTheCampaignWithoutMapOrSoldierScreen) {
    Campaign f;
    int maps = 0;
    int soldierScreens = 0;
    f.unlocks.entities = {{1, 1}, {5, 3}};
    f.onLevelBuilt = [&](AreaClearHandler& h) {
        h.onZoneFinished.Add([&] { ++maps; });
        h.onNewSoldierUnlocked.Add([&] { ++soldierScreens; });
    };
    f.StartAtWave(20);  // day 5, the last of 2 + 3
    f.Handler().ShowCorrectScreen();
    f.Run(2.1f);
    f.Handler().Claim();
    ASSERT_TRUE(f.RunUntil([&] { return f.levelLoads == 2; }, 5.0f));
    EXPECT_EQ(f.Wave(), 1);
    EXPECT_EQ(f.Money(), 0) << "the fresh record replaces the claimed money";
    EXPECT_EQ(maps, 0);
    EXPECT_EQ(soldierScreens, 0);
}

// With listeners on both events the handler stops at each screen until its close method is called:
// claim, map, OnMapClosed, soldier screen, OnSoldierUnlockedScreenClosed, next morning. The entry
// {2, 4} is the source of the 4 in lastUnlocked.
TEST(AreaClearHandler, ZoneEndWaitsForTheMapThenTheSoldierScreen) {
    Campaign f;
    f.unlocks.entities = {{1, 1}, {2, 4}};
    int maps = 0;
    int soldierScreens = 0;
    f.onLevelBuilt = [&](AreaClearHandler& h) {
        h.onZoneFinished.Add([&] { ++maps; });
        h.onNewSoldierUnlocked.Add([&] { ++soldierScreens; });
    };
    f.StartAtWave(8);  // day 2, the end of zone 1
    AreaClearHandler& h = f.Handler();
    h.ShowCorrectScreen();
    f.Run(2.1f);
    h.Claim();
    f.Run(3.5f);
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(soldierScreens, 0) << "the soldier screen waits for the map";
    h.OnMapClosed();
    f.Run(0.1f);
    EXPECT_EQ(soldierScreens, 1);
    EXPECT_EQ(f.lastUnlocked.Value(), 4);
    f.Run(1.0f);
    EXPECT_EQ(f.Wave(), 8) << "and the next morning waits for the soldier screen";
    h.OnSoldierUnlockedScreenClosed();
    ASSERT_TRUE(f.RunUntil([&] { return f.Wave() == 9 && f.levelLoads == 2; }, 1.0f));
    EXPECT_EQ(f.zones.Zone, 2);
}

// Nobody listens to the two events here, so no close call will ever come and the handler has to go
// on by itself. The unlock must still be recorded although no screen shows it.
TEST(AreaClearHandler, ZoneEndWithoutAMapOrSoldierScreenDoesNotStallTheCampaign) {
    Campaign f;
    f.unlocks.entities = {{1, 1}, {2, 4}};
    f.StartAtWave(8);
    f.Handler().ShowCorrectScreen();
    f.Run(2.1f);
    f.Handler().Claim();
    ASSERT_TRUE(f.RunUntil([&] { return f.Wave() == 9; }, 5.0f));
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Warning, "No zone map to show"));
    EXPECT_EQ(f.lastUnlocked.Value(), 4);
}

}  // namespace
