// The desktop stand-in for the host application's advert bridge: what the game can rely on
// without a phone.

#include "engine/java/DesktopAdHost.h"
#include "engine/java/DesktopJavaHost.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;

// Records the focus changes the application sees.
class FocusRecorder final : public Component {
public:
    // Kept in order: an empty list means that focus never changed, and {false, true} means it was
    // lost once and came back once.
    std::vector<bool> changes;
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

// Init is left to the tests, because one of them checks what the bridge does before it. The
// runtime comes first since the other members are built from it.
struct AdHostFixture {
    Runtime runtime{TestSupport::QuietSettings()};
    // The reference is valid only while the advert class stays registered, so tests that remove
    // the class must not use it afterwards.
    DesktopAdHost& ads = *static_cast<DesktopJavaHost&>(JavaHost::Of(runtime)).AdHost();  // until removed
    FocusRecorder& focus = runtime.CreateGameObject("Focus").AddComponent<FocusRecorder>();
    JavaObject bridge{runtime, DesktopAdHost::ClassName};

    // Hands the bridge the player's current activity. A host told to fail lets a JavaException out
    // of this call.
    void Init() {
        const auto activity = JavaClass{runtime, JavaHost::PlayerClassName}.GetStatic<JavaObjectRef>("currentActivity");
        bridge.Call("Init", activity);
    }
    // Asks the class and not the bridge object, as the status is a static method.
    bool VideoStatus() { return JavaClass{runtime, DesktopAdHost::ClassName}.CallStatic<bool>("GetVideoStatus"); }
    // The condition never holds, so the whole time passes in steps of 0.25 s. An advert may
    // therefore end up to one step late.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds, 0.25f); }
};

TEST(DesktopAdHost, NothingAnswersBeforeASuccessfulInit) {
    AdHostFixture f;
    EXPECT_THROW(f.bridge.Call<bool>("IsRewardedReady"), JavaException);
    f.ads.SetInitFails(true);
    EXPECT_THROW(f.Init(), JavaException);
    EXPECT_THROW(f.bridge.Call<bool>("ShowAds", false), JavaException) << "a failed Init leaves the bridge unusable";
    f.ads.SetInitFails(false);
    // The same bridge object is initialised again, so an earlier failure does not spoil it for
    // good.
    f.Init();
    EXPECT_TRUE(f.ads.Initialized());
    EXPECT_TRUE(f.bridge.Call<bool>("IsRewardedReady"));
}

TEST(DesktopAdHost, ARewardedVideoIsOnScreenForItsDurationWhileTheApplicationHasLostFocus) {
    AdHostFixture f;
    f.Init();
    f.ads.SetDuration(AdvertKind::Rewarded, 2.0f);
    // Time passes before the video is shown, so the seconds checked below can only be right if
    // they count from the show.
    f.Run(1.0f);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowRewardedAds", true));
    ASSERT_TRUE(f.ads.Showing());
    EXPECT_EQ(f.ads.Showing()->kind, AdvertKind::Rewarded);
    EXPECT_TRUE(f.focus.changes.empty()) << "focus goes at the next frame, not inside the call";
    EXPECT_FALSE(f.bridge.Call<bool>("IsRewardedReady")) << "one advert at a time";
    EXPECT_FALSE(f.bridge.Call<bool>("ShowAds", false));

    f.runtime.GetTime().SetTimeScale(0.0f);  // the game paused: adverts still run in real time
    f.Run(0.25f);
    EXPECT_EQ(f.focus.changes, std::vector<bool>{false});
    EXPECT_FALSE(f.VideoStatus()) << "not earned while it plays";
    // 2 s less the one step of 0.25 s. The next run of 1.5 s leaves 0.25 s and the video still
    // shows; the 0.5 s after that takes it past its end.
    EXPECT_FLOAT_EQ(f.ads.SecondsLeft(), 1.75f);
    f.Run(1.5f);
    EXPECT_TRUE(f.ads.Showing());
    f.Run(0.5f);
    EXPECT_FALSE(f.ads.Showing());
    EXPECT_EQ(f.focus.changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(f.VideoStatus());
    EXPECT_EQ(f.ads.ShownCount(AdvertKind::Rewarded), 1);
}

TEST(DesktopAdHost, AVideoClosedEarlyEarnsNothingAndTheNextVideoResetsTheStatus) {
    AdHostFixture f;
    f.Init();
    f.ads.SetDuration(AdvertKind::Rewarded, 0.5f);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowRewardedAds", true));
    f.Run(1.0f);
    ASSERT_TRUE(f.VideoStatus());
    // Lets a video run out its time and still count as not watched, without a call to Close.
    f.ads.SetWatchedToEnd(false);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowRewardedAds", true));
    // No frame has run since the show, so the status is reset inside the call itself.
    EXPECT_FALSE(f.VideoStatus()) << "the earlier reward is not reported for the new video";
    f.Run(1.0f);
    EXPECT_FALSE(f.VideoStatus());
}

TEST(DesktopAdHost, ReadinessDecidesWhatEachKindOfAdvertAnswers) {
    // One row pairs a kind of advert with the names of its two bridge methods. The answers field
    // is not read for Failing rows, where an exception is expected instead.
    struct Case {
        AdvertKind kind;
        const char* isReady;
        const char* show;
        AdvertReadiness readiness;
        bool answers;
    };
    const Case cases[] = {
        {AdvertKind::Interstitial, "IsIntersReady", "ShowAds", AdvertReadiness::Ready, true},
        {AdvertKind::Interstitial, "IsIntersReady", "ShowAds", AdvertReadiness::NotReady, false},
        {AdvertKind::Interstitial, "IsIntersReady", "ShowAds", AdvertReadiness::Failing, false},
        {AdvertKind::Rewarded, "IsRewardedReady", "ShowRewardedAds", AdvertReadiness::Ready, true},
        {AdvertKind::Rewarded, "IsRewardedReady", "ShowRewardedAds", AdvertReadiness::NotReady, false},
        {AdvertKind::Rewarded, "IsRewardedReady", "ShowRewardedAds", AdvertReadiness::Failing, false},
        {AdvertKind::RewardedInterstitial, "IsRewardedInterstitialReady", "ShowRewardedInterstitialAds",
         AdvertReadiness::Ready, true},
        {AdvertKind::RewardedInterstitial, "IsRewardedInterstitialReady", "ShowRewardedInterstitialAds",
         AdvertReadiness::NotReady, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each row starts the shown counts at zero and leaves no advert on
        // screen, which would make the next show be refused.
        AdHostFixture f;
        f.Init();
        f.ads.SetReadiness(c.kind, c.readiness);
        // The show methods take one boolean. Interstitials are asked with false and the two
        // rewarded kinds with true.
        const bool argument = c.kind != AdvertKind::Interstitial;
        if (c.readiness == AdvertReadiness::Failing) {
            EXPECT_THROW(f.bridge.Call<bool>(c.isReady), JavaException) << c.isReady;
            // A failing kind throws from the show call as well as from the readiness check, so a
            // caller has to guard both.
            EXPECT_THROW(f.bridge.Call<bool>(c.show, argument), JavaException) << c.show;
            continue;
        }
        EXPECT_EQ(f.bridge.Call<bool>(c.isReady), c.answers) << c.isReady;
        EXPECT_EQ(f.bridge.Call<bool>(c.show, argument), c.answers) << c.show;
        // The count goes up inside the call, before a frame runs, and a refused show does not add
        // to it.
        EXPECT_EQ(f.ads.ShownCount(c.kind), c.answers ? 1 : 0) << c.show;
    }
}

TEST(DesktopAdHost, TheBannerComesAndGoesAndCallsWithTheWrongArgumentsAreRefused) {
    AdHostFixture f;
    f.Init();
    f.bridge.Call("BannerShow");
    // Unlike focus, the banner state changes at once, with no frame in between.
    EXPECT_TRUE(f.ads.BannerShown());
    f.bridge.Call("BannerDestory");
    EXPECT_FALSE(f.ads.BannerShown());
    EXPECT_THROW(f.bridge.Call<bool>("ShowAds"), JavaException) << "ShowAds takes a boolean";
    // An int is not converted to a boolean, so the types of the arguments have to match exactly.
    EXPECT_THROW(f.bridge.Call<bool>("ShowRewardedAds", int32_t{1}), JavaException);
    EXPECT_THROW(JavaObject(f.runtime, DesktopAdHost::ClassName, true), JavaException) << "the constructor takes nothing";
    // Compared before the class is removed, while the ads reference still names a living host.
    EXPECT_EQ(DesktopAdHost::Find(f.runtime), &f.ads);
    static_cast<DesktopJavaHost&>(JavaHost::Of(f.runtime)).RemoveClass(DesktopAdHost::ClassName);
    EXPECT_THROW(f.bridge.Call<bool>("IsRewardedReady"), JavaException) << "an object of a removed class fails, safely";
    EXPECT_EQ(DesktopAdHost::Find(f.runtime), nullptr);
}

TEST(DesktopAdHost, ARewardedVideoClosedEarlyLeavesAtTheNextFrameAndEarnsNothing) {
    AdHostFixture f;
    f.Init();
    f.ads.SetDuration(AdvertKind::Rewarded, 5.0f);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowRewardedAds", true));
    f.Run(1.0f);
    // Closable is asked first because Close has no effect on an advert that cannot be closed, as
    // the interstitial below shows.
    ASSERT_TRUE(f.ads.Closable());
    f.ads.Close();
    EXPECT_TRUE(f.ads.Showing()) << "the close takes effect at the start of the next frame, as focus does";
    f.Run(0.25f);
    EXPECT_FALSE(f.ads.Showing());
    EXPECT_EQ(f.focus.changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(f.VideoStatus()) << "closed early: no reward";

    f.Run(1.0f);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowRewardedAds", true));
    // The second video runs its full 5 s and one step more. Had the earlier close request been
    // kept, it would have ended this one without a reward.
    f.Run(5.25f);
    EXPECT_TRUE(f.VideoStatus()) << "a close of an earlier video does not carry over";

    ASSERT_TRUE(f.bridge.Call<bool>("ShowAds", false));
    EXPECT_FALSE(f.ads.Closable()) << "interstitials close by themselves";
    f.ads.Close();
    // Half a second gives the ignored close many chances to act, yet the advert must stay. This
    // relies on the default interstitial lasting longer than that.
    f.Run(0.5f);
    EXPECT_TRUE(f.ads.Showing());
}

TEST(DesktopAdHost, EachKindIsReadyAgainOnlyAfterItsReloadTime) {
    AdHostFixture f;
    f.Init();
    f.ads.SetDuration(AdvertKind::Interstitial, 1.0f);
    f.ads.SetReloadSeconds(AdvertKind::Interstitial, 2.0f);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowAds", false));
    // The advert lasts 1 s and its reload 2 s. At 1.25 s the advert is over but the next one is
    // not ready; the later run of 2 s reaches 3.25 s, past the 3 s that both take together.
    f.Run(1.25f);
    ASSERT_FALSE(f.ads.Showing());
    EXPECT_FALSE(f.bridge.Call<bool>("IsIntersReady")) << "still loading the next one";
    EXPECT_FALSE(f.bridge.Call<bool>("ShowAds", false));
    EXPECT_TRUE(f.bridge.Call<bool>("IsRewardedReady")) << "other kinds do not wait";
    f.runtime.GetTime().SetTimeScale(0.0f);  // loading goes on in real time
    f.Run(2.0f);
    EXPECT_TRUE(f.bridge.Call<bool>("IsIntersReady"));
}

TEST(DesktopAdHost, TheAdsOptionChoosesBetweenAdvertsNoBridgeAndNothingToShow) {
    {
        AdHostFixture f;
        // The fixture's ads reference is used after this call, so On has to keep the host that is
        // already there.
        DesktopAdHost::Configure(f.runtime, DesktopAdverts::On);
        f.Init();
        ASSERT_TRUE(f.bridge.Call<bool>("ShowAds", false));
        // One step beyond the advert's own duration, so it has ended but its reload has not. The
        // reload time is then run in full before asking again.
        f.Run(f.ads.Duration(AdvertKind::Interstitial) + 0.25f);
        EXPECT_FALSE(f.bridge.Call<bool>("IsIntersReady")) << "on: a few seconds pass before the next one";
        f.Run(f.ads.ReloadSeconds(AdvertKind::Interstitial));
        EXPECT_TRUE(f.bridge.Call<bool>("IsIntersReady"));
    }
    {
        AdHostFixture f;
        // Init still succeeds here and the calls answer false without throwing. With Off, the
        // class itself is missing and making the bridge object throws.
        DesktopAdHost::Configure(f.runtime, DesktopAdverts::Unfilled);
        f.Init();
        EXPECT_FALSE(f.bridge.Call<bool>("IsRewardedReady"));
        EXPECT_FALSE(f.bridge.Call<bool>("ShowRewardedAds", true));
        EXPECT_FALSE(f.bridge.Call<bool>("ShowAds", false));
    }
    {
        // A bare runtime is used because the fixture makes a bridge object and a reference to the
        // host, and Off would leave both without their class.
        Runtime runtime{TestSupport::QuietSettings()};
        DesktopAdHost::Configure(runtime, DesktopAdverts::Off);
        EXPECT_EQ(DesktopAdHost::Find(runtime), nullptr);
        EXPECT_THROW(JavaObject(runtime, DesktopAdHost::ClassName), JavaException) << "as if the host had no advert code";
        DesktopAdHost::Configure(runtime, DesktopAdverts::On);
        EXPECT_NE(DesktopAdHost::Find(runtime), nullptr) << "and back";
    }
}

}  // namespace
