// The advert front: interstitial pacing, rewarded callbacks, the banner, and the first level load.

#include "game/ads/NoInternetPanel.h"
#include "game/ads/SDKManager.h"
#include "game/core/boot/GameManager.h"

#include "content/Game.h"

#include "engine/net/Network.h"

#include "AdBridgeFixture.h"

#include <gtest/gtest.h>

namespace {

using AdTestSupport::AdFixture;
using Engine::LogLevel;

// The base's runtime is built first, so the asset references below can be created from it in their
// initialisers. The constructor ends with the manager active, the bridge created and nothing yet
// recorded.
struct SDKFixture : AdFixture {
    Tolvane::Core::SceneManager& scenes = runtime.Assets().Create<Tolvane::Core::SceneManager>("Managers/SceneManager");
    Tolvane::Core::SaveDataVariable& saveData =
        runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Variables/SaveData");
    Tolvane::Core::SaveManager& saveManager = runtime.Assets().Create<Tolvane::Core::SaveManager>("Managers/SaveManager");
    SDKManager* sdk = nullptr;
    AdTestSupport::ScriptedBridgeClass* bridge = nullptr;

    // `scripted`: a scripted bridge answers in place of the desktop advert host.
    explicit SDKFixture(bool scripted = false) {
        // The scripted class has to be registered before AddControl runs the frame whose Start
        // creates the bridge; later, the desktop host's bridge would already be in use.
        if (scripted) bridge = &Script();
        saveManager.SaveData = &saveData;
        // The test's own scene counts as a level, so the start-up loads nothing.
        scenes.firstLevelSceneIndex = -1;
        runtime.Assets().EnableAll();
        AddControl();
        auto& object = runtime.CreateGameObject("SDKManager");
        // The object stays inactive until both managers are assigned, so that activating it finds
        // them in place.
        object.SetActive(false);
        sdk = &object.AddComponent<SDKManager>();
        sdk->sceneManager = &scenes;
        sdk->saveManager = &saveManager;
        object.SetActive(true);
        // Set-up makes bridge calls and log lines of its own; clearing both lets a test count from
        // zero.
        host.ClearCalls();
        log.Clear();
    }
    // Sets the lifetime total held by the save manager, which is separate from the game time of
    // this run that RunTo advances. Interstitials depend on both.
    void PlayedInTotal(float seconds) { saveManager.SetTotalPlaytime(seconds); }
    // Runs quarter-second frames until game time reaches `seconds`.
    void RunTo(double seconds) {
        while (runtime.GetTime().TimeSinceStart() < seconds) runtime.Frame(0.25f);
    }
};

TEST(SDKManager, InterstitialsWaitForTheFirstMinuteAndThePlayersGraceTime) {
    struct Case {
        double gameTime;
        float totalPlaytime;
        bool requested;
    };
    // Both limits are inclusive: a total of exactly 60 s passes and 59.75 s does not. The 600 s
    // row also relies on the total staying at 0 while game time runs, since otherwise it would
    // have passed the grace time. RunTo overshoots its target by less than one quarter-second
    // frame, so the 59 s row stays under a minute.
    const Case cases[] = {
        {59.0, 10000.0f, false},  // too early in this run, however long the player has played
        {60.0, 60.0f, true},
        {60.0, 59.75f, false},  // a new player's grace time
        {600.0, 0.0f, false},
        {90.0, 61.0f, true},
    };
    for (const Case& c : cases) {
        SDKFixture f;
        f.PlayedInTotal(c.totalPlaytime);
        f.RunTo(c.gameTime);
        EXPECT_EQ(f.sdk->canShowInterstitial(), c.requested) << c.gameTime << " s, played " << c.totalPlaytime;
        // ShowInterstitial applies the same check itself: a refused request makes no bridge call
        // and leaves no log line.
        f.sdk->ShowInterstitial();
        EXPECT_EQ(f.host.CountCalls("ShowAds"), c.requested ? 1u : 0u) << c.gameTime << " s, played " << c.totalPlaytime;
        EXPECT_EQ(f.log.Contains(LogLevel::Info, "ShowInterstitial"), c.requested);
    }
}

TEST(SDKManager, InterstitialRequestsAreAtLeastTheIntervalApart) {
    SDKFixture f;
    f.PlayedInTotal(1000.0f);
    f.RunTo(61.0);
    f.sdk->ShowInterstitial();
    EXPECT_FLOAT_EQ(f.sdk->LastInterstitialShowTime(), static_cast<float>(f.runtime.GetTime().TimeSinceStart()));
    f.RunTo(91.0);
    f.sdk->ShowInterstitial();
    EXPECT_EQ(f.host.CountCalls("ShowAds"), 1u) << "30 s later: refused";
    // The refused request at 91 s must not restart the interval. If it did, this one would come
    // only 30 s after it and be refused too, but it is measured from the request at 61 s.
    f.RunTo(121.0);
    f.sdk->ShowInterstitial();
    EXPECT_EQ(f.host.CountCalls("ShowAds"), 2u) << "60 s later: requested";
}

TEST(SDKManager, PausedGameTimeHoldsBackTheNextInterstitial) {
    SDKFixture f;
    f.PlayedInTotal(1000.0f);
    f.RunTo(60.0);
    f.sdk->ShowInterstitial();
    f.runtime.GetTime().SetTimeScale(0.0f);
    TestSupport::RunFrames(f.runtime, 400, 0.25f);  // 100 s of real time, none of game time
    // Measured in real time, the 100 s would be more than the 60 s that suffice between two
    // requests, so a refusal shows that the pacing follows scaled game time.
    EXPECT_FALSE(f.sdk->canShowInterstitial());
}

TEST(SDKManager, RewardedAdsCallTheirCallbackAtOnceByReadinessAndShowing) {
    struct Case {
        bool ready, shown;
        int succeeded, failed;
    };
    // Readiness alone decides failure, even when the show call answers true, as in the second row.
    // Success needs both answers. A video that is ready but not shown calls neither callback, so a
    // caller cannot count on one of them running.
    const Case cases[] = {{true, true, 1, 0}, {false, true, 0, 1}, {false, false, 0, 1}, {true, false, 0, 0}};
    for (const Case& c : cases) {
        SDKFixture f{true};
        f.bridge->rewardedReady = c.ready;
        f.bridge->rewardedShown = c.shown;
        int succeeded = 0, failed = 0;
        // The failure callback comes first and the success callback second. Both have the same
        // shape, so swapping them would still compile.
        f.sdk->ShowRewardedAd([&] { ++failed; }, [&] { ++succeeded; });
        EXPECT_EQ(succeeded, c.succeeded) << c.ready << c.shown;
        EXPECT_EQ(failed, c.failed) << c.ready << c.shown;
        // The show call goes to the bridge once in every row, including those where the video is
        // not ready.
        EXPECT_EQ(f.host.CountCalls("ShowRewardedAds"), 1u);
    }
}

TEST(SDKManager, ARewardedSuccessComesBeforeTheVideoHasEnded) {
    SDKFixture f;
    bool onScreenAtSuccess = false;
    // The desktop host is used here because it tracks what is on screen. The success callback runs
    // inside ShowRewardedAd, while the video is still showing, so a reward is granted before the
    // video has been watched to its end.
    f.sdk->ShowRewardedAd([] { ADD_FAILURE() << "a ready video does not fail"; },
                          [&] { onScreenAtSuccess = f.ads.Showing().has_value(); });
    EXPECT_TRUE(onScreenAtSuccess);
    EXPECT_TRUE(f.sdk->IsRewardedAdReady() == false) << "one video at a time";
}

TEST(SDKManager, AnUnreachableBridgeFailsRewardedAds) {
    SDKFixture f;
    // With rewarded adverts failing on the desktop host, the request ends in one failure callback
    // and no success.
    f.ads.SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::Failing);
    int failed = 0;
    f.sdk->ShowRewardedAd([&] { ++failed; }, [] { ADD_FAILURE(); });
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(f.sdk->IsRewardedAdReady());
}

TEST(SDKManager, BannerAndRewardsGoThroughTheBridgeAndTheSaveRecord) {
    SDKFixture f;
    f.sdk->ShowBannerAd();
    EXPECT_TRUE(f.ads.BannerShown());
    f.sdk->HideBannerAd();
    EXPECT_FALSE(f.ads.BannerShown());
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "ShowBannerAd"));
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "HideBannerAd"));
    // Both amounts end up in the save record that the fixture gave to the save manager, which is
    // where they are read back.
    f.sdk->AddMoney(250);
    f.sdk->AddTools(7);
    EXPECT_EQ(f.saveData.Value().Money, 250);
    EXPECT_EQ(f.saveData.Value().Tools, 7);
}

TEST(SDKManager, TheInstanceIsNoneUntilOneExistsAndIsFoundInactive) {
    // The plain fixture is needed, as SDKFixture already creates a manager and the lookup could
    // never find none.
    AdFixture f;
    EXPECT_EQ(SDKManager::Instance(f.runtime), nullptr);
    auto& object = f.runtime.CreateGameObject("SDKManager");
    // Deactivated before the component is added, so the lookup cannot depend on the manager ever
    // having been active.
    object.SetActive(false);
    auto& sdk = object.AddComponent<SDKManager>();
    EXPECT_EQ(SDKManager::Instance(f.runtime), &sdk);
}

TEST(SDKManager, TheGameManagerAsksTheInstanceForItsInterstitial) {
    SDKFixture f;
    auto& game = f.runtime.Assets().Create<Tolvane::Core::GameManager>("Managers/GameManager");
    f.PlayedInTotal(100.0f);
    f.RunTo(60.0);
    game.ShowInterstitial();
    EXPECT_EQ(f.host.CountCalls("ShowAds"), 1u);

    // A second runtime without any manager: the request must end in a logged error instead of
    // using a null instance.
    AdFixture without;
    auto& lonely = without.runtime.Assets().Create<Tolvane::Core::GameManager>("Managers/GameManager");
    lonely.ShowInterstitial();
    EXPECT_TRUE(without.log.Contains(LogLevel::Error, "No SDKManager to show an interstitial!"));
}

TEST(SDKManager, TheGameStartsThroughItAndBlocksWhileOffline) {
    for (const bool offline : {false, true}) {
        Engine::Runtime runtime{TestSupport::QuietSettings()};
        // The network state is set before the game is built, so that the start-up already meets
        // it.
        Engine::Network::SetOffline(runtime, offline);
        Content::SetUpGame(runtime);
        TestSupport::RunFrames(runtime, 10);
        SDKManager* sdk = SDKManager::Instance(runtime);
        ASSERT_NE(sdk, nullptr);
        // Belonging to the persistent scene keeps the manager alive when the first level replaces
        // the boot scene.
        EXPECT_EQ(&sdk->GetGameObject().GetScene(), &runtime.PersistentScene());
        EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 1) << "it loaded the first level";
        auto* panel = runtime.FindObjectOfType<NoInternetPanel>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->canvas);
        EXPECT_EQ(panel->canvas->ActiveSelf(), offline);
        Engine::Network::SetOffline(runtime, false);
        // After the offline start this hides the canvas; after the online one it must leave the
        // hidden canvas hidden.
        panel->Retry();
        EXPECT_FALSE(panel->canvas->ActiveSelf());
    }
}

TEST(NoInternetPanel, ShowsOnlyWhileUnreachableAndHidesOnlyOnceReachable) {
    AdFixture f;
    auto& panel = f.runtime.CreateGameObject("Panel").AddComponent<NoInternetPanel>();
    auto& canvas = f.runtime.CreateGameObject("Canvas");
    // The canvas is an object apart from the panel, so hiding it leaves the panel able to answer
    // Show and Retry. It starts hidden so that the first Show, made while online, can be seen to
    // change nothing.
    canvas.SetActive(false);
    panel.canvas = canvas;
    panel.Show();
    EXPECT_FALSE(canvas.ActiveSelf());
    Engine::Network::SetOffline(f.runtime, true);
    panel.Show();
    EXPECT_TRUE(canvas.ActiveSelf());
    panel.Retry();
    EXPECT_TRUE(canvas.ActiveSelf()) << "still offline";
    Engine::Network::SetOffline(f.runtime, false);
    panel.Retry();
    EXPECT_FALSE(canvas.ActiveSelf());
}

}  // namespace
