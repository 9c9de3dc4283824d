#pragma once
// The game's single front for adverts. It lives for the whole process (one per process, kept across
// scene loads) and
// - paces interstitials by game time and by the player's total play time;
// - runs rewarded adverts with a success and a failure callback;
// - shows and hides the banner;
// - once its start-up wait is over, loads the current level when the active scene is not a level:
//   this is how the first level after the process starts is loaded.
// Every advert goes through ADControlDef.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/boot/SceneManager.h"
#include "game/core/save/SaveManager.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>

class SDKManager : public Tolvane::Core::TolvaneBehaviour {
public:
    // Remote-configuration keys of the pacing values (seconds).
    static constexpr const char* FirstInterstitialTimeKey = "first_interstitial_time";
    static constexpr const char* TimeIntervalBetweenInterstitialKey = "time_interval_between_interstitial";
    static constexpr const char* GraceTimeKey = "grace_time";

    using Callback = std::function<void()>;

    Tolvane::Core::SceneManager* sceneManager = nullptr;  // loads the first level; designer-set
    // The player's total play time, and the record that AddMoney and AddTools credit; designer-set.
    Tolvane::Core::SaveManager* saveManager = nullptr;
    float defaultTimeIntervalBetweenInterstitial = 60.0f;  // seconds of game time between two
    float defaultFirstInterstitialTime = 60.0f;            // seconds of game time before the first
    float defaultGraceTime = 60.0f;                        // seconds of total play time before any
    // Raised when the start-up wait is over.
    Engine::Event<> onInitialized;

    // The stored instance; when none is stored, the first SDKManager in the loaded scenes (inactive
    // ones included) is stored and returned. nullptr when there is none.
    static SDKManager* Instance(Engine::Runtime& runtime);

    // The pacing values in use (the local fields: no remote configuration is connected).
    float timeIntervalBetweenInterstitial() const { return defaultTimeIntervalBetweenInterstitial; }
    float firstInterstitialTime() const { return defaultFirstInterstitialTime; }
    float graceTime() const { return defaultGraceTime; }

    // Whether an interstitial may be requested now: the interval since the last request, the time
    // since the start and the player's total play time have all passed their minimum.
    bool canShowInterstitial() const;
    // When allowed, records the time and requests an interstitial from the bridge.
    void ShowInterstitial();
    // Asks for a rewarded advert: `onSucceed` runs at once when one was ready and shown (without
    // waiting for its end), `onFailed` when none was ready, neither when one was ready but not shown.
    void ShowRewardedAd(Callback onFailed, Callback onSucceed);
    bool IsRewardedAdReady() const;
    void ShowBannerAd();
    void HideBannerAd();
    void AddMoney(int32_t money);
    void AddTools(int32_t toolnum);

    // Game time of the last interstitial request; the lowest float before the first.
    float LastInterstitialShowTime() const { return lastInterstitialShowTime; }

    // --- places where outside services would start; none is connected -------------------------
    enum class FetchState { Canceled, Faulted, Completed };
    // The remote-configuration defaults: the three pacing values under their keys.
    std::map<std::string, float> RemoteConfigDefaults() const;
    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(FetchState state);
    void ConnectAttribution() {}
    void CheckEntitlementForBanner() {}
    void InitializeSocialNetwork() { socialNetworkStarted = true; }
    void OnSocialNetworkInitialized() { socialNetworkInitialized = true; }
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    // Game time runs while the game is shown and stops while it is hidden.
    void OnHideGame(bool isGameShown);

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine InitializeRoutine();

    float lastInterstitialShowTime = std::numeric_limits<float>::lowest();
    Callback onRewardedAdSucceed;
    Callback onRewardedAdFailed;
    bool isRemoteConfigInitialized = false;
    bool socialNetworkStarted = false;
    bool socialNetworkInitialized = false;
};
