// Rewarded videos in a loaded level when none can be shown: the player's tap is answered on the
// screen instead of doing nothing.

#include "game/ads/NoVideoNotice.h"
#include "game/enemies/WaveController.h"

#include "engine/java/DesktopAdHost.h"
#include "engine/java/DesktopJavaHost.h"

#include "support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::PlayedLevel;

Engine::DesktopAdHost& Adverts(PlayedLevel& level) {
    return *static_cast<Engine::DesktopJavaHost&>(Engine::JavaHost::Of(level.game.Runtime())).AdHost();
}

// Day 5, no money, a few soldiers: the soldier button offers its free soldiers for a video.
SaveData ShortOfMoney() {
    SaveData record;
    record.WaveLevel = 4 * 4 + 1;
    record.SoldierTable = std::vector<int32_t>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return record;
}

TEST(RewardedAdverts, AVideoThatCannotBeShownSaysSoAndTheMessageGoesAgain) {
    for (const Engine::AdvertReadiness readiness : {Engine::AdvertReadiness::NotReady, Engine::AdvertReadiness::Failing}) {
        SCOPED_TRACE(readiness == Engine::AdvertReadiness::NotReady ? "unfilled" : "failing");
        PlayedLevel level{ShortOfMoney()};
        Adverts(level).SetReadiness(Engine::AdvertKind::Rewarded, readiness);
        NoVideoNotice& notice = level.One<NoVideoNotice>();
        ASSERT_TRUE(level.StartWave());
        Engine::Button& free = level.ButtonNamed("Free", "BuySoldier");
        ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(free); }, 2.0f));
        EXPECT_FALSE(notice.Showing());
        ASSERT_TRUE(level.Tap(free));
        EXPECT_TRUE(notice.Showing()) << "the tap on FREE seems to do nothing";
        EXPECT_EQ(level.game.Record().SoldierTable->at(1), 3) << "nothing granted";
        level.game.RunFor(static_cast<float>(NoVideoNotice::kSeconds) + 0.1f);
        EXPECT_FALSE(notice.Showing());
        EXPECT_TRUE(level.Reachable(free)) << "the offer stays for another try";
        // Asked again, and the message taken away at once with a tap on it.
        ASSERT_TRUE(level.Tap(free));
        ASSERT_TRUE(notice.Showing());
        ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(level.ButtonNamed("Card", "NoVideo")); }, 1.0f));
        EXPECT_TRUE(level.Tap("Card", "NoVideo"));
        EXPECT_FALSE(notice.Showing());
    }
}

TEST(RewardedAdverts, AShownVideoSaysNothing) {
    PlayedLevel level{ShortOfMoney()};
    ASSERT_TRUE(level.StartWave());
    Engine::Button& free = level.ButtonNamed("Free", "BuySoldier");
    ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(free); }, 2.0f));
    ASSERT_TRUE(level.Tap(free));
    EXPECT_FALSE(level.One<NoVideoNotice>().Showing());
}

}  // namespace
