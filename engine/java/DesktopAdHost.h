#pragma once
// The desktop stand-in for the host application's advert bridge class ("AdManager"), so that every
// advert flow of the game can be played and tested without a phone:
//
// - "Init"(activity) must succeed before anything else answers; until then, and after a failing
//   Init, every call throws java.lang.IllegalStateException.
// - "ShowAds"(boolean), "ShowRewardedAds"(boolean), "ShowRewardedInterstitialAds"(boolean) show an
//   advert of that kind when it is ready and no other is on screen, and answer whether they did.
//   An advert stays on screen for its duration in unscaled time (Showing() tells the renderer what
//   to draw). The application loses focus at the start of the next frame and regains it when the
//   advert closes, as it does when a phone's advert activity comes and goes.
// - Static "GetVideoStatus"() answers whether the last rewarded advert earned its reward: false
//   from the moment one starts, then, when it closes, whether it was watched to the end.
// - "IsIntersReady", "IsRewardedReady", "IsRewardedInterstitialReady" answer whether an advert of
//   that kind could be shown now; "BannerShow" and "BannerDestory" show and remove the banner.
// Readiness is configurable per kind: ready, not ready, or failing (the calls for that kind throw,
// as a broken advert network would). After each advert its kind may need some seconds to load the
// next one (SetReloadSeconds), as a real network does. The player may close a rewarded advert
// early (Close, the overlay's close button): it leaves at the start of the next frame, focus
// returns, and it earns nothing.
//
// Configure() sets the host up as the desktop game's --ads option asks: On (adverts come and go,
// each kind reloading for a few seconds), Off (no bridge class at all, as on a host without the
// advert code), Unfilled (the bridge answers, but never has an advert to show).

#include "engine/core/Runtime.h"
#include "engine/java/SubstituteClass.h"

#include <array>
#include <optional>

namespace Engine {

enum class AdvertKind { Interstitial, Rewarded, RewardedInterstitial };
enum class AdvertReadiness { Ready, NotReady, Failing };
enum class DesktopAdverts { On, Off, Unfilled };

const char* ToString(AdvertKind kind);

// The advert now on screen; times in seconds of unscaled time.
struct AdvertOnScreen {
    AdvertKind kind;
    double shownAt;
    double endsAt;
};

class DesktopAdHost final : public SubstituteClass {
public:
    // The bridge class of the host application, in the application's own package.
    static constexpr const char* ClassName = "org.tolvane.game.AdManager";

    explicit DesktopAdHost(Runtime& runtime);

    // --- configuration (every kind starts ready; Init succeeds; videos are watched to the end) ---
    void SetReadiness(AdvertKind kind, AdvertReadiness readiness);
    AdvertReadiness Readiness(AdvertKind kind) const;
    // Makes every later "Init" throw (or succeed again).
    void SetInitFails(bool fails) { initFails = fails; }
    // Whether the player watches rewarded adverts to the end (else closes them early).
    void SetWatchedToEnd(bool watched) { watchedToEnd = watched; }
    // Seconds an advert of `kind` stays on screen; at least 0.
    void SetDuration(AdvertKind kind, float seconds);
    float Duration(AdvertKind kind) const;
    // Seconds after an advert of `kind` closes before the next one of that kind is ready; at least 0
    // (0 unless set: ready again at once).
    void SetReloadSeconds(AdvertKind kind, float seconds);
    float ReloadSeconds(AdvertKind kind) const;

    // Sets up `runtime`'s desktop host for the game's --ads option; nothing when its Java host is
    // another (JNI). Off removes the bridge class, so this host is gone afterwards.
    static void Configure(Runtime& runtime, DesktopAdverts adverts);

    // --- what the player does ----------------------------------------------------------------
    // Closes the advert on screen at the start of the next frame; a rewarded one closed before
    // its end earns nothing. Ignored for interstitials (they close by themselves) and with none shown.
    void Close();
    // Whether the advert on screen offers a close button (rewarded kinds do).
    bool Closable() const;
    // Puts an advert of `kind` on screen now, whatever the readiness and Init say: a way to look
    // at the overlay. False when one is on screen already.
    bool ShowNow(AdvertKind kind);
    // Shows the banner whatever Init says (for looking at it).
    void ShowBannerNow() { bannerShown = true; }

    // --- what the player sees ----------------------------------------------------------------
    const std::optional<AdvertOnScreen>& Showing() const { return showing; }
    // Seconds until the advert on screen closes; 0 when none is.
    float SecondsLeft() const;
    bool BannerShown() const { return bannerShown; }
    bool Initialized() const { return initialized; }
    // Adverts of `kind` shown since the start.
    int ShownCount(AdvertKind kind) const { return shownCount[Index(kind)]; }
    bool VideoStatus() const { return videoStatus; }

    // --- the Java side -----------------------------------------------------------------------
    std::shared_ptr<SubstituteObject> Construct(std::span<const JavaValue> arguments) override;
    JavaValue CallStatic(std::string_view method, std::span<const JavaValue> arguments) override;
    void OnFrame() override;

    // Answers an instance method of a bridge object (all of them share this host's state).
    JavaValue Answer(std::string_view method, std::span<const JavaValue> arguments);

    // The advert host of `runtime`'s desktop Java host, or nullptr; never installs one.
    static DesktopAdHost* Find(Runtime& runtime);

private:
    static size_t Index(AdvertKind kind) { return static_cast<size_t>(kind); }
    void RequireInitialized(std::string_view method) const;
    bool Ready(AdvertKind kind, std::string_view method) const;
    bool Show(AdvertKind kind, std::string_view method);
    void Start(AdvertKind kind);

    Runtime& runtime;
    std::array<AdvertReadiness, 3> readiness{AdvertReadiness::Ready, AdvertReadiness::Ready, AdvertReadiness::Ready};
    std::array<float, 3> durations{3.0f, 5.0f, 5.0f};
    std::array<float, 3> reloadSeconds{0.0f, 0.0f, 0.0f};
    std::array<double, 3> readyAgainAt{0.0, 0.0, 0.0};  // unscaled time
    std::array<int, 3> shownCount{0, 0, 0};
    std::optional<AdvertOnScreen> showing;
    bool focusLossDue = false;
    bool closeRequested = false;
    bool initFails = false;
    bool initialized = false;
    bool watchedToEnd = true;
    bool videoStatus = false;
    bool bannerShown = false;
};

}  // namespace Engine
