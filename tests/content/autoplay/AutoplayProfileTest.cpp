// The kinds of player the autoplay can be, in a real level: the adverts each one watches.

#include "content/AutoplayPlayer.h"
#include "content/AutoplayProfile.h"

#include "game/defence/Tower.h"
#include "game/enemies/WaveController.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tolvane::Core::GameState;

const Content::AutoplayProfile& Profile(const std::string& name) {
    const Content::AutoplayProfile* profile = Content::FindAutoplayProfile(name);
    if (!profile) throw std::invalid_argument("no profile " + name);
    return *profile;
}

TEST(AutoplayProfiles, RevivesAsOftenAsTheKindOfPlayerWatchesAdverts) {
    // The tower falls in the noon wave; the noon is then cleared, and the tower falls twice in the
    // evening. Each kind gives up (continues from the morning) at a different fall.
    struct Case {
        std::string profile;
        int lostFall;  // 0 to 2
        int revivals;
    };
    const std::vector<Case> cases{
        {"never-ads", 0, 0},
        {"careful", 1, 1},     // once a day
        {"always-ads", 2, 2},  // once a wave
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        SaveData record;
        record.WaveLevel = 2;
        TestSupport::HeadlessGame game{record};
        game.LoadLevel();
        auto& player = Content::StartAutoplay(game.Runtime(), game.Assets(),
                                              {.days = 1, .print = {}, .loseScreenWait = 0.5f, .profile = Profile(c.profile)});
        Engine::Runtime& runtime = game.Runtime();
        const auto waveRunning = [&](int32_t wave) {
            return game.RunUntil([&] { return player.Waves().Running() && game.Record().WaveLevel == wave; }, 20.0f);
        };
        ASSERT_TRUE(waveRunning(2));
        int fall = 0;
        for (; fall < 3; ++fall) {
            if (fall == 1) {
                auto* waves = runtime.FindObjectOfType<WaveController>();
                waves->StopSpawning();
                waves->OnWaveCleared();
                ASSERT_TRUE(waveRunning(3)) << "the evening starts";
            }
            Tower* tower = runtime.FindObjectOfType<Tower>();
            ASSERT_NE(tower, nullptr);
            tower->Hit(tower->Health());
            ASSERT_TRUE(game.RunUntil([&] { return game.State() == GameState::LOSE_SCREEN; }, 5.0f)) << "fall " << fall;
            const int32_t revivals = player.Counts().revivals;
            ASSERT_TRUE(game.RunUntil([&] {
                return player.Counts().losses > 0 || (player.Counts().revivals > revivals && game.State() == GameState::IN_GAME);
            }, 30.0f)) << "fall " << fall;
            if (player.Counts().losses > 0) break;
        }
        EXPECT_EQ(fall, c.lostFall);
        EXPECT_EQ(player.Counts().revivals, c.revivals);
        EXPECT_EQ(player.Counts().losses, 1);
    }
}

TEST(AutoplayProfiles, APlayerOfAdvertsTakesFreeSoldiersThenLevelsItCannotAfford) {
    SaveData record;
    record.WaveLevel = 2;
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    auto& player = Content::StartAutoplay(game.Runtime(), game.Assets(), {.days = 1, .print = {}, .profile = Profile("always-ads")});
    Tower* tower = game.Runtime().FindObjectOfType<Tower>();
    ASSERT_NE(tower, nullptr);
    // The wave starts once the tower stands with its soldiers; the adverts come after.
    ASSERT_TRUE(game.RunUntil([&] { return player.Waves().Running(); }, 10.0f));
    ASSERT_EQ(player.Counts().advertsAsked, 0);
    const int32_t soldiers = tower->NumberOfSoldiers();
    ASSERT_TRUE(game.RunUntil([&] { return player.Counts().advertsAsked >= 1; }, 10.0f));
    ASSERT_TRUE(game.RunUntil([&] { return tower->NumberOfSoldiers() == soldiers + 3; }, 15.0f))
        << "three soldiers for the first advert, though the money buys none";
    // Once the tower is full, the levels of fire rate and income the money does not pay come from
    // adverts (and the ones it pays are bought).
    const auto paid = [&] {
        const auto& bought = player.Counts().purchases;
        const auto count = [&](const char* name) { return bought.count(name) ? bought.at(name) : 0; };
        return count("Fire Rate") + count("Income");
    };
    EXPECT_TRUE(game.RunUntil([&] { return game.Record().FireRateLevel + game.Record().IncomeLevel > paid(); }, 120.0f))
        << "a level not paid for";
}

TEST(AutoplayProfiles, OnlyAPlayerWhoTakesBoostsFiresTwiceAsFast) {
    struct Case {
        std::string profile;
        float multiplier;
    };
    for (const Case& c : std::vector<Case>{{"careful", 1.0f}, {"always-ads", 2.0f}}) {
        SCOPED_TRACE(c.profile);
        SaveData record;
        record.WaveLevel = 2;
        TestSupport::HeadlessGame game{record};
        game.LoadLevel();
        auto& player = Content::StartAutoplay(game.Runtime(), game.Assets(), {.print = {}, .profile = Profile(c.profile)});
        const auto* boost = game.Assets().battle->boostMultiplier;
        ASSERT_NE(boost, nullptr);
        // The offer comes with the first wave started after two minutes of play.
        ASSERT_TRUE(game.RunUntil([&] { return player.Counts().wavesStarted >= 1 && game.Runtime().GetTime().TimeSinceStart() > 125.0; }, 200.0f));
        const int32_t started = player.Counts().wavesStarted;
        ASSERT_TRUE(game.RunUntil([&] { return player.Counts().wavesStarted > started; }, 200.0f));
        game.RunFor(15.0f);
        EXPECT_FLOAT_EQ(boost->Value(), c.multiplier);
    }
}

}  // namespace
