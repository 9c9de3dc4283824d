/*
 * Decides when an interstitial may be shown, passes advert requests on to ADControlDef and credits
 * rewards to the save data and the play ledger. Enabling it starts InitializeRoutine, which
 * announces that initialization is done and then makes sure a level is loaded. The
 * remote-configuration and advert-network steps contact nothing here: they build defaults, write
 * log lines or set a flag.
 */
#include "game/ads/SDKManager.h"

#include "game/core/stats/PlayLedger.h"

#include "game/ads/ADControlDef.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
struct SDKManagerState {
    Engine::Ref<SDKManager> instance;
};
}  // namespace

SDKManager* SDKManager::Instance(Engine::Runtime& runtime) {
    auto& state = runtime.Global<SDKManagerState>();
    // The search runs only while the cached reference is empty, so later calls skip it.
    if (!state.instance) state.instance = runtime.FindObjectOfType<SDKManager>(true);
    return state.instance.Get();
}

bool SDKManager::canShowInterstitial() const {
    if (!saveManager) {
        Engine::Log::Error(*this, "No save manager to read the play time from!");
        return false;
    }
    const auto now = static_cast<float>(GetRuntime().GetTime().TimeSinceStart());
    // All three limits must be met, and reaching one exactly is enough. With a last show at 100
    // and an interval of 60, 159 is refused and 160 passes, provided the first-show time and the
    // total play time allow it.
    return now >= lastInterstitialShowTime + timeIntervalBetweenInterstitial() && now >= firstInterstitialTime() &&
           saveManager->TotalPlaytime() >= graceTime();
}

void SDKManager::ShowInterstitial() {
    if (!canShowInterstitial()) return;
    Log("ShowInterstitial");
    // Stored before the request and whatever its answer, so a request that shows nothing also
    // starts a new interval.
    lastInterstitialShowTime = static_cast<float>(GetRuntime().GetTime().TimeSinceStart());
    ADControlDef::theNext(GetRuntime());
}

void SDKManager::ShowRewardedAd(Callback onFailed, Callback onSucceed) {
    onRewardedAdFailed = std::move(onFailed);
    onRewardedAdSucceed = std::move(onSucceed);
    Engine::Runtime& runtime = GetRuntime();
    const bool ready = ADControlDef::IsRewardedReady(runtime);
    const bool shown = ADControlDef::RewardedVideo(runtime);
    // Copies: a callback may ask for the next advert, which replaces the stored ones.
    if (ready && shown) {
        // Runs within this call as soon as the video has started; unlike
        // ADControlDef::ShowRewardedVideo, it does not wait for focus to return. A video that was
        // ready but did not start runs neither callback.
        if (const Callback succeed = onRewardedAdSucceed) succeed();
    } else if (!ready) {
        if (const Callback failed = onRewardedAdFailed) failed();
    }
}

bool SDKManager::IsRewardedAdReady() const { return ADControlDef::IsRewardedReady(GetRuntime()); }

void SDKManager::ShowBannerAd() {
    Log("ShowBannerAd");
    ADControlDef::ShowBanner(GetRuntime());
}

void SDKManager::HideBannerAd() {
    Log("HideBannerAd");
    ADControlDef::destoryBanner(GetRuntime());
}

void SDKManager::AddMoney(int32_t money) {
    // Leaving here also skips the ledger, so it never lists earnings that had no save data to go
    // to.
    if (!saveManager || !saveManager->SaveData) {
        Engine::Log::Error(*this, "No save data to add money to!");
        return;
    }
    saveManager->SaveData->AddMoney(money);
    Tolvane::Core::PlayLedger::Of(GetRuntime()).Earned(Tolvane::Core::PlayLedger::Currency::Money, "adverts", money);
}

void SDKManager::AddTools(int32_t toolnum) {
    if (!saveManager || !saveManager->SaveData) {
        Engine::Log::Error(*this, "No save data to add tools to!");
        return;
    }
    saveManager->SaveData->AddTools(toolnum);
    Tolvane::Core::PlayLedger::Of(GetRuntime()).Earned(Tolvane::Core::PlayLedger::Currency::Tools, "adverts", toolnum);
}

std::map<std::string, float> SDKManager::RemoteConfigDefaults() const {
    return {{FirstInterstitialTimeKey, defaultFirstInterstitialTime},
            {TimeIntervalBetweenInterstitialKey, defaultTimeIntervalBetweenInterstitial},
            {GraceTimeKey, defaultGraceTime}};
}

void SDKManager::InitializeRemoteConfig() {
    // No remote-configuration service is connected: the defaults are built and go nowhere.
    [[maybe_unused]] const auto defaults = RemoteConfigDefaults();
}

void SDKManager::FetchDataAsync() { Log("Fetching data..."); }

void SDKManager::FetchComplete(FetchState state) {
    switch (state) {
        case FetchState::Canceled: Log("Fetch canceled."); break;
        case FetchState::Faulted: Log("Fetch encountered an error."); break;
        case FetchState::Completed: Log("Fetch completed successfully!"); break;
    }
    // Set after a canceled or failed fetch too: it says that the fetch is over, not that values
    // arrived.
    isRemoteConfigInitialized = true;
}

void SDKManager::InitializeInterstitialAds() { Log("Loading..."); }

void SDKManager::InitializeRewardedAds() { Log("Loading..."); }

void SDKManager::InitializeBannerAds() { Log("InitializeBannerAds"); }

// Hiding stops scaled time, while NoVideoNotice, which counts unscaled time, still runs out.
// Showing sets the scale to 1 and does not restore an earlier value.
void SDKManager::OnHideGame(bool isGameShown) { GetRuntime().GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void SDKManager::Awake() { GetRuntime().DontDestroyOnLoad(GetGameObject()); }

// Runs at each enabling, so listeners of onInitialized may be called more than once.
void SDKManager::OnEnable() { StartRoutine(InitializeRoutine()); }

Engine::Routine SDKManager::InitializeRoutine() {
    // The place where the advert networks' start-up would be awaited; none needs waiting for.
    co_await Engine::WaitUntil{[] { return true; }};
    // Raised before the scene check, so listeners are told even when there is no scene manager,
    // and before any level load is requested.
    onInitialized.Raise();
    if (!sceneManager) {
        Engine::Log::Error(*this, "No scene manager to load the first level with!");
        co_return;
    }
    // A game started directly in a level scene stays there; from any other scene the current level
    // is loaded.
    if (!sceneManager->IsLevel(GetRuntime().ActiveScene())) sceneManager->LoadCurrentLevel(true);
}
