#pragma once
// The game's only connection to the advert code of the host application: one object of the host's
// Java bridge class, handed the current activity, to which every advert request is forwarded as a
// synchronous call. It also delivers the completion of a rewarded video when the application
// regains focus after it.
//
// All state is per process (static in spirit, kept in the runtime). Every operation first makes
// sure the bridge exists (InitAd), then calls it inside a guard: a failure is logged with its
// message and the operation answers false (GetVideoStatus answers true), so a missing or broken
// bridge reads as "no advert, nothing ready".

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/java/JavaValue.h"

#include <functional>
#include <string>

class ADControlDef : public Tolvane::Core::TolvaneBehaviour {
public:
    // The host application's bridge class.
    static constexpr const char* BridgeClassName = "org.tolvane.game.AdManager";

    // Receives whether the video was completed (always true when called) and the advertiser tag.
    // It runs later, at a return of focus: capture what it touches through Engine::Ref.
    using VideoCompleteAction = std::function<void(bool, const std::string&)>;
    using FailAction = std::function<void()>;

    // The bridge object; empty until the first successful creation.
    static Engine::JavaObjectRef javaClass2(Engine::Runtime& runtime);
    // The first ADControlDef created (while it lives), or nullptr.
    static ADControlDef* Instance(Engine::Runtime& runtime);

    // Interstitial between levels ("ShowAds"(false)); the result says whether one was shown.
    static bool theNext(Engine::Runtime& runtime);
    static bool onGamePause(Engine::Runtime& runtime);
    static bool normalAds(Engine::Runtime& runtime);
    // Starts a rewarded video ("ShowRewardedAds"(true)); true when it started. When it did not
    // (none ready, no bridge, a failing bridge), OnRewardedUnavailable is raised.
    static bool RewardedVideo(Engine::Runtime& runtime);
    // Raised for every rewarded video asked for that could not be shown, whoever asked: what tells
    // the player that the tap was heard and no video came.
    static Engine::Event<>& OnRewardedUnavailable(Engine::Runtime& runtime);
    static bool RewardedInterstitalVideo(Engine::Runtime& runtime);
    static void ShowBanner(Engine::Runtime& runtime);
    static void destoryBanner(Engine::Runtime& runtime);
    static bool IsIntersReady(Engine::Runtime& runtime);
    // Whether a rewarded video can be shown now.
    static bool IsRewardedReady(Engine::Runtime& runtime);
    static bool IsRewardedInterstitialReady(Engine::Runtime& runtime);
    // Whether the last rewarded video earned its reward; true when the bridge cannot be asked.
    static bool GetVideoStatus(Engine::Runtime& runtime);

    // Shows a rewarded video. When one was ready and started, `completeAction(true, advertiser)`
    // runs at the first return of focus at which the bridge reports the reward earned; when none
    // was ready, `failAction` (if any) runs at once. A later request replaces the pending one.
    static void ShowRewardedVideo(Engine::Runtime& runtime, VideoCompleteAction completeAction, FailAction failAction,
                                  std::string advertiser);

    // Whether a rewarded video was started and its completion has not been delivered yet.
    static bool VideoCompletionPending(Engine::Runtime& runtime);

    // The first one created becomes the instance and survives scene loads.
    void Awake() override;
    void Start() override;
    // At a return of focus, delivers a pending rewarded completion the bridge reports earned.
    void OnApplicationFocus(bool hasFocus) override;

protected:
    // Creates the bridge and calls its "Init" with the current activity, unless it exists.
    static void InitAd(Engine::Runtime& runtime);
};
