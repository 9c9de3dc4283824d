// The native advert bridge front: creation, guarded calls, and rewarded completion on focus return.

#include "game/ads/ADControlDef.h"

#include "AdBridgeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using AdTestSupport::AdFixture;
using Engine::LogLevel;

// Creation has a fixed order: the activity is fetched, the bridge is constructed without
// arguments, and Init is given the activity. A second control must find this done, so the
// constructor count stays at 1 and only the first control's object is in the persistent scene.
TEST(ADControlDef, TheFirstControlMakesTheBridgeOnceAndHandsItTheActivity) {
    AdFixture f;
    auto& first = f.AddControl();
    ASSERT_EQ(f.log.Messages(LogLevel::Info), std::vector<std::string>{"InitAds"});
    EXPECT_EQ(ADControlDef::Instance(f.runtime), &first);
    ASSERT_TRUE(ADControlDef::javaClass2(f.runtime));
    EXPECT_TRUE(f.ads.Initialized());
    const auto& calls = f.host.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].member, "currentActivity");
    EXPECT_EQ(calls[1].member, "<init>");
    EXPECT_TRUE(calls[1].arguments.empty());
    EXPECT_EQ(calls[2].member, "Init");
    ASSERT_EQ(calls[2].arguments.size(), 1u);
    EXPECT_EQ(Engine::JavaTypeName(calls[2].arguments[0]), "android.app.Activity");

    auto& second = f.AddControl();
    EXPECT_EQ(ADControlDef::Instance(f.runtime), &first) << "a later control does nothing at creation";
    EXPECT_EQ(f.host.CountCalls("<init>"), 1u);
    EXPECT_EQ(&first.GetGameObject().GetScene(), &f.runtime.PersistentScene()) << "the instance survives scene loads";
    EXPECT_NE(&second.GetGameObject().GetScene(), &f.runtime.PersistentScene());
}

TEST(ADControlDef, WithoutABridgeClassEveryCallAnswersNoAdvertAndCreationIsTriedAgain) {
    AdFixture f;
    f.host.RemoveClass(ADControlDef::BridgeClassName);
    f.AddControl();
    ASSERT_EQ(f.log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(f.log.Messages(LogLevel::Error)[0], "  init  error!java.lang.ClassNotFoundException: org.tolvane.game.AdManager");
    EXPECT_FALSE(ADControlDef::javaClass2(f.runtime));

    const std::function<bool()> answersFalse[] = {
        [&] { return ADControlDef::theNext(f.runtime); },
        [&] { return ADControlDef::onGamePause(f.runtime); },
        [&] { return ADControlDef::normalAds(f.runtime); },
        [&] { return ADControlDef::RewardedVideo(f.runtime); },
        [&] { return ADControlDef::RewardedInterstitalVideo(f.runtime); },
        [&] { return ADControlDef::IsIntersReady(f.runtime); },
        [&] { return ADControlDef::IsRewardedReady(f.runtime); },
        [&] { return ADControlDef::IsRewardedInterstitialReady(f.runtime); },
    };
    for (const auto& call : answersFalse) EXPECT_FALSE(call());
    ADControlDef::ShowBanner(f.runtime);
    ADControlDef::destoryBanner(f.runtime);
    EXPECT_TRUE(ADControlDef::GetVideoStatus(f.runtime)) << "a status that cannot be asked reads as earned";
    // One attempt when the control was added and one for each of the 11 operations above, eight in
    // the table, two for the banner and the status, make 12. Each failed attempt logs an error,
    // while the warnings count the operations alone.
    EXPECT_EQ(f.host.CountCalls("<init>"), 12u) << "every operation tries to make the bridge again";
    EXPECT_EQ(f.log.Messages(LogLevel::Error).size(), 12u);
    EXPECT_EQ(f.log.Messages(LogLevel::Warning).size(), 11u) << "and logs why its own call failed";

    f.host.AddClass(std::make_unique<Engine::DesktopAdHost>(f.runtime));
    // Cleared so that the line found below comes from the next call. No new control is added: the
    // query itself makes the bridge.
    f.log.Clear();
    EXPECT_TRUE(ADControlDef::IsRewardedReady(f.runtime)) << "a bridge that appears later is used";
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "InitAds"));
}

TEST(ADControlDef, AFailingInitKeepsTheBridgeAndItsCallsReportTheirOwnFailures) {
    AdFixture f;
    // Set before the control is added, since Init runs at creation. The constructor still
    // succeeds, so the bridge is kept, and the two calls below log a warning each without a new
    // attempt.
    f.ads.SetInitFails(true);
    f.AddControl();
    EXPECT_EQ(f.log.Messages(LogLevel::Error),
              std::vector<std::string>{"  init  error!java.lang.RuntimeException: the advert networks could not be started"});
    EXPECT_TRUE(ADControlDef::javaClass2(f.runtime));
    EXPECT_FALSE(ADControlDef::IsRewardedReady(f.runtime));
    EXPECT_FALSE(ADControlDef::theNext(f.runtime));
    EXPECT_EQ(f.host.CountCalls("Init"), 1u) << "the bridge exists, so it is not made again";
    EXPECT_EQ(f.log.Messages(LogLevel::Warning).size(), 2u);
}

// The lines are compared letter by letter, spellings and trailing blanks included. Three
// operations share ShowAds and are told apart here by their lines, and GetVideoStatus logs no line
// at this level.
TEST(ADControlDef, EachOperationLogsItsLineAndForwardsItsCall) {
    struct Case {
        std::function<void(Engine::Runtime&)> call;
        const char* javaMethod;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {[](auto& r) { ADControlDef::theNext(r); }, "ShowAds", {"ShowAds onNextLvel"}},
        {[](auto& r) { ADControlDef::onGamePause(r); }, "ShowAds", {"ShowAds onGamePauseTrue"}},
        {[](auto& r) { ADControlDef::normalAds(r); }, "ShowAds", {"ShowAds normalAdsTrue"}},
        {[](auto& r) { ADControlDef::RewardedVideo(r); }, "ShowRewardedAds", {"ShowRewardedAds"}},
        {[](auto& r) { ADControlDef::RewardedInterstitalVideo(r); }, "ShowRewardedInterstitialAds",
         {"ShowRewardedInterstitialAds"}},
        {[](auto& r) { ADControlDef::ShowBanner(r); }, "BannerShow", {"showBanner "}},
        {[](auto& r) { ADControlDef::destoryBanner(r); }, "BannerDestory", {"destoryBanner "}},
        {[](auto& r) { ADControlDef::IsIntersReady(r); }, "IsIntersReady", {"Show IsIntersReady  True"}},
        {[](auto& r) { ADControlDef::IsRewardedReady(r); }, "IsRewardedReady", {"Show IsRewardedReady  "}},
        {[](auto& r) { ADControlDef::IsRewardedInterstitialReady(r); }, "IsRewardedInterstitialReady",
         {"Show IsRewardedInterstitialReady  "}},
        {[](auto& r) { ADControlDef::GetVideoStatus(r); }, "GetVideoStatus", {}},
    };
    for (const Case& c : cases) {
        AdFixture f;
        f.AddControl();
        // Creation logs and calls the bridge itself, so both records are emptied; what they hold
        // afterwards is the one operation's doing.
        f.log.Clear();
        f.host.ClearCalls();
        c.call(f.runtime);
        EXPECT_EQ(f.log.Messages(LogLevel::Info), c.lines) << c.javaMethod;
        ASSERT_EQ(f.host.Calls().size(), 1u) << c.javaMethod;
        EXPECT_EQ(f.host.Calls()[0].member, c.javaMethod);
    }
    // The arguments the host application relies on.
    AdFixture f;
    f.AddControl();
    f.host.ClearCalls();
    ADControlDef::theNext(f.runtime);
    f.Run(10.0f);
    ADControlDef::RewardedVideo(f.runtime);
    ASSERT_EQ(f.host.Calls().size(), 2u);
    // The flag is false for the ordinary advert and true for the rewarded one. A missing argument
    // or one that is not a bool throws, which fails the test as well.
    EXPECT_EQ(std::get<bool>(f.host.Calls()[0].arguments.at(0)), false);
    EXPECT_EQ(std::get<bool>(f.host.Calls()[1].arguments.at(0)), true);
    f.log.Clear();
    // No time has passed since the rewarded video was asked for, so it is still playing. The
    // refusal also shows in the logged line, which ends in False where the table above has True.
    EXPECT_FALSE(ADControlDef::normalAds(f.runtime)) << "a video is on screen";
    EXPECT_EQ(f.log.Messages(LogLevel::Info), std::vector<std::string>{"ShowAds normalAdsFalse"});
}

// The callbacks write here through a reference, so an outcome has to outlive the request it was
// given to.
struct Outcome {
    int completions = 0;
    int failures = 0;
    std::vector<std::string> advertisers;
};

// The completion expects to be told true: a video that is not ready is reported through the
// failure action and not by a false here. Without a failure action null is passed, which the
// request has to accept.
void Request(Engine::Runtime& runtime, Outcome& outcome, std::string advertiser, bool withFailAction = true) {
    ADControlDef::ShowRewardedVideo(
        runtime,
        [&outcome](bool completed, const std::string& tag) {
            EXPECT_TRUE(completed);
            ++outcome.completions;
            outcome.advertisers.push_back(tag);
        },
        withFailAction ? ADControlDef::FailAction{[&outcome] { ++outcome.failures; }} : nullptr, std::move(advertiser));
}

TEST(ADControlDef, ARewardedVideoWatchedToTheEndIsDeliveredWhenFocusReturns) {
    AdFixture f;
    f.AddControl();
    // The two runs add up to 2.75 and then 3.25 seconds, either side of the 3 set here. The test
    // does not touch the focus before the delivery, so the advert's end has to bring it back.
    f.ads.SetDuration(Engine::AdvertKind::Rewarded, 3.0f);
    Outcome outcome;
    Request(f.runtime, outcome, "BuyUpgrade");
    EXPECT_TRUE(ADControlDef::VideoCompletionPending(f.runtime));
    f.Run(2.75f);
    EXPECT_EQ(outcome.completions, 0) << "not while the video plays";
    f.Run(0.5f);
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.advertisers, std::vector<std::string>{"BuyUpgrade"});
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_FALSE(ADControlDef::VideoCompletionPending(f.runtime));
    f.runtime.SetApplicationFocus(false);
    f.runtime.SetApplicationFocus(true);
    EXPECT_EQ(outcome.completions, 1) << "delivered once";
}

// Readiness outweighs showing: not ready means failure, even when the bridge answers that the
// video was shown. When ready, a shown video leaves its completion pending, and one that is not
// shown leads to neither outcome.
TEST(ADControlDef, ReadinessAndShowingDecideBetweenPendingCompletionAndFailure) {
    struct Case {
        bool ready, shown, withFailAction;
        bool pending;
        int failures;
    };
    const Case cases[] = {
        {true, true, true, true, 0},
        {false, true, true, false, 1},
        {false, false, true, false, 1},
        {false, false, false, false, 0},  // no failure action: nothing to call
        {true, false, true, false, 0},    // ready but not shown: neither
    };
    for (const Case& c : cases) {
        AdFixture f;
        // The scripted bridge is set up before the first control, so that creation finds it. Its
        // answers are set later, in time for the request.
        auto& bridge = f.Script();
        f.AddControl();
        bridge.rewardedReady = c.ready;
        bridge.rewardedShown = c.shown;
        f.host.ClearCalls();
        Outcome outcome;
        Request(f.runtime, outcome, "Revive", c.withFailAction);
        EXPECT_EQ(f.host.CountCalls("ShowRewardedAds"), 1u) << "asked to show whatever the readiness";
        EXPECT_EQ(ADControlDef::VideoCompletionPending(f.runtime), c.pending) << c.ready << c.shown;
        EXPECT_EQ(outcome.failures, c.failures) << c.ready << c.shown;
        f.runtime.SetApplicationFocus(false);
        f.runtime.SetApplicationFocus(true);
        EXPECT_EQ(outcome.completions, c.pending ? 1 : 0) << c.ready << c.shown;
    }
}

TEST(ADControlDef, FocusWithoutAPendingVideoAsksNothingAndAnUnearnedVideoStaysPending) {
    AdFixture f;
    auto& bridge = f.Script();
    f.AddControl();
    f.host.ClearCalls();
    f.runtime.SetApplicationFocus(false);
    f.runtime.SetApplicationFocus(true);
    EXPECT_EQ(f.host.CountCalls("GetVideoStatus"), 0u);

    Outcome outcome;
    Request(f.runtime, outcome, "Claim");
    // An unearned status must not use up the request: the return of focus asks once, gets false
    // and leaves it pending.
    bridge.videoStatus = false;
    f.runtime.SetApplicationFocus(false);
    EXPECT_EQ(f.host.CountCalls("GetVideoStatus"), 0u) << "only a return of focus asks";
    f.runtime.SetApplicationFocus(true);
    EXPECT_EQ(f.host.CountCalls("GetVideoStatus"), 1u);
    EXPECT_EQ(outcome.completions, 0);
    EXPECT_TRUE(ADControlDef::VideoCompletionPending(f.runtime));
    bridge.videoStatus = true;
    // Focus is already true at this point. A repeated true counts as a return, without a loss in
    // between.
    f.runtime.SetApplicationFocus(true);
    EXPECT_EQ(outcome.completions, 1) << "a later return of focus still delivers it";
}

// There is room for one pending request, so the second takes the place of the first, whose
// completion is then never called.
TEST(ADControlDef, ASecondRequestReplacesTheCompletionAndAdvertiserOfTheFirst) {
    AdFixture f;
    f.Script();
    f.AddControl();
    Outcome first, second;
    Request(f.runtime, first, "First");
    Request(f.runtime, second, "Second");
    f.runtime.SetApplicationFocus(true);
    EXPECT_EQ(first.completions, 0);
    EXPECT_EQ(second.advertisers, std::vector<std::string>{"Second"});
}

// The pending request has to be put down before its completion runs. Were it cleared afterwards,
// the request made inside the completion would be wiped out and the count would stop at 1.
TEST(ADControlDef, ACompletionMayAskForTheNextVideo) {
    AdFixture f;
    f.Script();
    f.AddControl();
    int completions = 0;
    // The completion calls this variable again through a reference, so it has to stay alive until
    // the last delivery.
    std::function<void()> ask = [&] {
        ADControlDef::ShowRewardedVideo(
            f.runtime, [&](bool, const std::string&) { if (++completions < 3) ask(); }, nullptr, "Chain");
    };
    ask();
    // Five returns of focus for three requests: the third completion asks for no more, so the
    // returns left over must deliver nothing.
    for (int i = 0; i < 5; ++i) f.runtime.SetApplicationFocus(true);
    EXPECT_EQ(completions, 3);
}

}  // namespace
