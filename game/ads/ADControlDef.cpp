/*
 * Passes advert requests to the Java bridge and keeps what must outlast a single call: the bridge
 * object, the activity and the one pending rewarded completion. A request runs InitAd, then makes
 * its Java call inside Guarded, so a bridge that could not be created and a bridge call that
 * throws end the same way, as a log line and a fallback answer. ShowRewardedVideo stores a
 * completion and marks it pending; OnApplicationFocus later hands it out once. The public
 * operations are static and need no ADControlDef in the scene, but without one nobody receives the
 * focus event that delivers the completion.
 */
#include "game/ads/ADControlDef.h"

#include "game/core/stats/PlayLedger.h"

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"

#include <exception>
#include <string_view>
#include <utility>

namespace {

struct ADControlState {
    Engine::JavaObjectRef javaClass2;
    Engine::JavaObjectRef context;
    Engine::Ref<ADControlDef> instance;
    ADControlDef::VideoCompleteAction videoCompleteAction;
    std::string videoAdvertiser;
    // Means that a ready video was started and its completion is still owed, not that it was
    // watched to the end. The two stored values above count only while this is true.
    bool isVideoCompleted = false;
    Engine::Event<> rewardedUnavailable;
};

ADControlState& State(Engine::Runtime& runtime) { return runtime.Global<ADControlState>(); }

// Attaches the current instance to the line; it is null while no ADControlDef lives, since the
// static requests work without one.
void Write(Engine::Runtime& runtime, Engine::LogLevel level, std::string_view message) {
    runtime.GetLogger().Write(level, State(runtime).instance.Get(), message);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Throws when there is no bridge instead of returning an empty wrapper, so callers must be inside
// Guarded, which turns the exception into the fallback answer.
Engine::JavaObject Bridge(Engine::Runtime& runtime) {
    const auto& bridge = State(runtime).javaClass2;
    if (!bridge)
        throw Engine::JavaException("java.lang.NullPointerException",
                                    std::string("no advert bridge: ") + ADControlDef::BridgeClassName + " was not created");
    return Engine::JavaObject{runtime, bridge};
}

// Runs `call`; a failure is logged with its message and answered with `onFailure`.
template <class Call>
auto Guarded(Engine::Runtime& runtime, Call&& call, decltype(call()) onFailure) -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& failure) {
        Write(runtime, Engine::LogLevel::Warning, failure.what());
        return onFailure;
    }
}

// For calls without a result: after a failure is logged, the caller simply carries on.
template <class Call>
void Guarded(Engine::Runtime& runtime, Call&& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        Write(runtime, Engine::LogLevel::Warning, failure.what());
    }
}

}  // namespace

Engine::JavaObjectRef ADControlDef::javaClass2(Engine::Runtime& runtime) { return State(runtime).javaClass2; }

ADControlDef* ADControlDef::Instance(Engine::Runtime& runtime) { return State(runtime).instance.Get(); }

bool ADControlDef::VideoCompletionPending(Engine::Runtime& runtime) { return State(runtime).isVideoCompleted; }

void ADControlDef::InitAd(Engine::Runtime& runtime) {
    auto& state = State(runtime);
    // A creation that failed leaves this empty, so the next request tries again. Once it is set,
    // neither the creation nor Init is repeated.
    if (state.javaClass2) return;
    try {
        state.context = Engine::JavaClass{runtime, Engine::JavaHost::PlayerClassName}.GetStatic<Engine::JavaObjectRef>(
            "currentActivity");
        state.javaClass2 = Engine::JavaObject{runtime, BridgeClassName}.Get();
        // Once made, the bridge is kept even if Init fails: its calls then report their own failures.
        Engine::JavaObject{runtime, state.javaClass2}.Call("Init", state.context);
        Write(runtime, Engine::LogLevel::Info, "InitAds");
    } catch (const std::exception& failure) {
        // Not rethrown: the request that came here goes on to Bridge, which throws inside its
        // guard. While creation keeps failing, such a request therefore logs this error and then a
        // warning.
        Write(runtime, Engine::LogLevel::Error, std::string("  init  error!") + failure.what());
    }
}

bool ADControlDef::theNext(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        // Written before the call, so it appears even when the bridge fails; onGamePause and
        // normalAds log afterwards because their line includes the answer.
        Write(runtime, Engine::LogLevel::Info, "ShowAds onNextLvel");
        const bool shown = Bridge(runtime).Call<bool>("ShowAds", false);
        if (shown) Tolvane::Core::PlayLedger::Of(runtime).Shown("interstitial");
        return shown;
    }, false);
}

bool ADControlDef::onGamePause(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        const bool shown = Bridge(runtime).Call<bool>("ShowAds", false);
        Write(runtime, Engine::LogLevel::Info, std::string("ShowAds onGamePause") + TrueFalse(shown));
        if (shown) Tolvane::Core::PlayLedger::Of(runtime).Shown("interstitial");
        return shown;
    }, false);
}

bool ADControlDef::normalAds(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        const bool shown = Bridge(runtime).Call<bool>("ShowAds", false);
        Write(runtime, Engine::LogLevel::Info, std::string("ShowAds normalAds") + TrueFalse(shown));
        if (shown) Tolvane::Core::PlayLedger::Of(runtime).Shown("interstitial");
        return shown;
    }, false);
}

bool ADControlDef::RewardedVideo(Engine::Runtime& runtime) {
    InitAd(runtime);
    const bool shown = Guarded(runtime, [&] {
        const bool started = Bridge(runtime).Call<bool>("ShowRewardedAds", true);
        Write(runtime, Engine::LogLevel::Info, "ShowRewardedAds");
        if (started) Tolvane::Core::PlayLedger::Of(runtime).Shown("rewarded");
        return started;
    }, false);
    // Covers both a bridge that answered false and one that threw, as Guarded turns both into
    // false. It stands outside the guard so that an exception from a listener would not be logged
    // as a bridge failure.
    if (!shown) State(runtime).rewardedUnavailable.Raise();
    return shown;
}

Engine::Event<>& ADControlDef::OnRewardedUnavailable(Engine::Runtime& runtime) { return State(runtime).rewardedUnavailable; }

bool ADControlDef::RewardedInterstitalVideo(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        const bool shown = Bridge(runtime).Call<bool>("ShowRewardedInterstitialAds", true);
        Write(runtime, Engine::LogLevel::Info, "ShowRewardedInterstitialAds");
        if (shown) Tolvane::Core::PlayLedger::Of(runtime).Shown("rewardedInterstitial");
        return shown;
    }, false);
}

void ADControlDef::ShowBanner(Engine::Runtime& runtime) {
    InitAd(runtime);
    Guarded(runtime, [&] {
        Bridge(runtime).Call("BannerShow");
        // Reached only when the bridge call returned normally, so this line in the log means the
        // request went through.
        Write(runtime, Engine::LogLevel::Info, "showBanner ");
    });
}

void ADControlDef::destoryBanner(Engine::Runtime& runtime) {
    InitAd(runtime);
    Guarded(runtime, [&] {
        Bridge(runtime).Call("BannerDestory");
        Write(runtime, Engine::LogLevel::Info, "destoryBanner ");
    });
}

bool ADControlDef::IsIntersReady(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        const bool ready = Bridge(runtime).Call<bool>("IsIntersReady");
        Write(runtime, Engine::LogLevel::Info, std::string("Show IsIntersReady  ") + TrueFalse(ready));
        return ready;
    }, false);
}

bool ADControlDef::IsRewardedReady(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        Write(runtime, Engine::LogLevel::Info, "Show IsRewardedReady  ");
        return Bridge(runtime).Call<bool>("IsRewardedReady");
    }, false);
}

bool ADControlDef::IsRewardedInterstitialReady(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        Write(runtime, Engine::LogLevel::Info, "Show IsRewardedInterstitialReady  ");
        return Bridge(runtime).Call<bool>("IsRewardedInterstitialReady");
    }, false);
}

bool ADControlDef::GetVideoStatus(Engine::Runtime& runtime) {
    InitAd(runtime);
    return Guarded(runtime, [&] {
        // A static call on the class, so it does not go through Bridge and can answer even when no
        // bridge object exists. The fallback of true lets OnApplicationFocus deliver a pending
        // completion instead of holding it back.
        return Engine::JavaClass{runtime, BridgeClassName}.CallStatic<bool>("GetVideoStatus");
    }, true);
}

void ADControlDef::ShowRewardedVideo(Engine::Runtime& runtime, VideoCompleteAction completeAction,
                                     FailAction failAction, std::string advertiser) {
    auto& state = State(runtime);
    state.videoCompleteAction = std::move(completeAction);
    state.videoAdvertiser = std::move(advertiser);
    // Cleared before the bridge is asked: an older pending completion is dropped even if this
    // request shows nothing, and a return of focus during the calls below cannot deliver the new
    // one early.
    state.isVideoCompleted = false;
    const bool ready = IsRewardedReady(runtime);
    // Asked whatever the answer: the host may still find a video to show.
    const bool shown = RewardedVideo(runtime);
    // If a video was ready but did not start, neither callback runs; the event raised by
    // RewardedVideo is then the only signal.
    if (ready && shown) {
        state.isVideoCompleted = true;
    } else if (!ready && failAction) {
        failAction();
    }
}

void ADControlDef::Awake() {
    auto& state = State(GetRuntime());
    // A later copy neither takes over nor is marked to survive scene loads here. When the first
    // one is gone, the next to awake becomes the instance.
    if (state.instance) return;
    state.instance = *this;
    GetRuntime().DontDestroyOnLoad(GetGameObject());
}

// Prepares the bridge ahead of the first request; requests made earlier still work, as they call
// InitAd themselves.
void ADControlDef::Start() { InitAd(GetRuntime()); }

void ADControlDef::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    Engine::Runtime& runtime = GetRuntime();
    auto& state = State(runtime);
    // The flag is tested first, so the bridge is asked only when a completion is owed. If the
    // reward is not reported yet, the flag stays set and the next return of focus asks again.
    if (!state.isVideoCompleted || !GetVideoStatus(runtime)) return;
    // Must come before the action runs: an action that starts another video sets the flag again,
    // and clearing it afterwards would lose that second completion.
    state.isVideoCompleted = false;
    // A copy: the completion may well ask for the next video, which replaces the stored one.
    const VideoCompleteAction action = state.videoCompleteAction;
    const std::string advertiser = state.videoAdvertiser;
    if (action) action(true, advertiser);
}
