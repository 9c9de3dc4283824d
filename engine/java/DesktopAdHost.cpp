/*
 * Stands in for the Java advert bridge on the desktop, with adverts that are only timers on
 * unscaled time. Calls arrive through CallStatic, or through a bridge object that forwards them to
 * Answer; every bridge shares the one host's state. Start puts an advert on screen, and OnFrame
 * reports the focus loss, waits for the end or a close request, settles the reward and returns the
 * focus. Apart from ShowNow, showing an advert needs a successful Init first.
 */
#include "engine/java/DesktopAdHost.h"

#include "engine/java/DesktopJavaHost.h"
#include "engine/java/JavaException.h"

#include <algorithm>

namespace Engine {
namespace {

// One bridge object; the advert state is the host's, shared by every object made.
class DesktopAdBridge final : public SubstituteObject {
public:
    // Holds the host weakly, so a bridge object does not keep a removed host alive. The name is
    // copied because the error in Call needs it after the host is gone.
    explicit DesktopAdBridge(DesktopAdHost& host)
        : host(std::static_pointer_cast<DesktopAdHost>(host.shared_from_this())), className(host.Name()) {}
    const std::string& ClassName() const override { return className; }
    JavaValue Call(std::string_view method, std::span<const JavaValue> arguments) override {
        // The locked pointer keeps the host alive until the call returns.
        const auto alive = host.lock();
        if (!alive) throw JavaException("java.lang.IllegalStateException", className + " has been unloaded");
        return alive->Answer(method, arguments);
    }

private:
    std::weak_ptr<DesktopAdHost> host;
    std::string className;
};

}  // namespace

const char* ToString(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::Interstitial: return "interstitial";
        case AdvertKind::Rewarded: return "rewarded video";
        case AdvertKind::RewardedInterstitial: return "rewarded interstitial";
    }
    return "advert";
}

DesktopAdHost::DesktopAdHost(Runtime& runtime) : SubstituteClass(ClassName), runtime(runtime) {}

DesktopAdHost* DesktopAdHost::Find(Runtime& runtime) {
    auto* host = DesktopJavaHost::Find(runtime);
    return host ? host->AdHost() : nullptr;
}

void DesktopAdHost::SetReadiness(AdvertKind kind, AdvertReadiness value) { readiness[Index(kind)] = value; }

AdvertReadiness DesktopAdHost::Readiness(AdvertKind kind) const { return readiness[Index(kind)]; }

// Negative times become 0, which makes an advert end at the next OnFrame.
void DesktopAdHost::SetDuration(AdvertKind kind, float seconds) { durations[Index(kind)] = std::max(seconds, 0.0f); }

float DesktopAdHost::Duration(AdvertKind kind) const { return durations[Index(kind)]; }

void DesktopAdHost::SetReloadSeconds(AdvertKind kind, float seconds) { reloadSeconds[Index(kind)] = std::max(seconds, 0.0f); }

float DesktopAdHost::ReloadSeconds(AdvertKind kind) const { return reloadSeconds[Index(kind)]; }

// Can be called again at any time: an existing host is reused and keeps its Init state, and only
// readiness and reload times are set anew. Does nothing when the runtime's Java host is not the
// desktop one.
void DesktopAdHost::Configure(Runtime& runtime, DesktopAdverts adverts) {
    auto* java = dynamic_cast<DesktopJavaHost*>(&JavaHost::Of(runtime));
    if (!java) return;
    if (adverts == DesktopAdverts::Off) {
        java->RemoveClass(ClassName);
        return;
    }
    DesktopAdHost* host = java->AdHost();
    // The cast relies on AddClass returning the same object it was given.
    if (!host) host = &static_cast<DesktopAdHost&>(java->AddClass(std::make_unique<DesktopAdHost>(runtime)));
    for (const AdvertKind kind : {AdvertKind::Interstitial, AdvertKind::Rewarded, AdvertKind::RewardedInterstitial}) {
        host->SetReadiness(kind, adverts == DesktopAdverts::On ? AdvertReadiness::Ready : AdvertReadiness::NotReady);
        host->SetReloadSeconds(kind, 4.0f);
    }
}

// Only leaves a mark for OnFrame, so the advert stays on screen until then. Ignored for
// interstitials and when nothing is showing.
void DesktopAdHost::Close() {
    if (Closable()) closeRequested = true;
}

bool DesktopAdHost::Closable() const { return showing && showing->kind != AdvertKind::Interstitial; }

// Skips the Init, readiness and reload checks; only an advert already on screen stops it.
bool DesktopAdHost::ShowNow(AdvertKind kind) {
    if (showing) return false;
    Start(kind);
    return true;
}

// Clamped because the end time can pass before OnFrame has removed the advert.
float DesktopAdHost::SecondsLeft() const {
    if (!showing) return 0.0f;
    return static_cast<float>(std::max(showing->endsAt - runtime.GetTime().UnscaledTime(), 0.0));
}

std::shared_ptr<SubstituteObject> DesktopAdHost::Construct(std::span<const JavaValue> arguments) {
    if (!Matches(arguments, "")) ThrowNoSuchMethod("<init>", arguments);
    return std::make_shared<DesktopAdBridge>(*this);
}

JavaValue DesktopAdHost::CallStatic(std::string_view method, std::span<const JavaValue> arguments) {
    // False from the start of a rewarded advert until OnFrame settles it, so callers should read
    // it after the focus returns.
    if (method == "GetVideoStatus" && Matches(arguments, "")) return videoStatus;
    ThrowNoSuchMethod(method, arguments);
}

void DesktopAdHost::RequireInitialized(std::string_view method) const {
    if (!initialized)
        throw JavaException("java.lang.IllegalStateException",
                            std::string(method) + " before a successful Init: the advert networks are not started");
}

// A missing Init or a failing network throws; a network that is not ready, an advert on screen or
// a running reload just gives false.
bool DesktopAdHost::Ready(AdvertKind kind, std::string_view method) const {
    RequireInitialized(method);
    if (readiness[Index(kind)] == AdvertReadiness::Failing)
        throw JavaException("java.lang.IllegalStateException", std::string("the ") + ToString(kind) + " network failed");
    // An advert that closed at 20 s with a reload time of 4 s is ready again from 24 s.
    return readiness[Index(kind)] == AdvertReadiness::Ready && !showing &&
           runtime.GetTime().UnscaledTime() >= readyAgainAt[Index(kind)];
}

bool DesktopAdHost::Show(AdvertKind kind, std::string_view method) {
    if (!Ready(kind, method)) return false;
    Start(kind);
    return true;
}

void DesktopAdHost::Start(AdvertKind kind) {
    const double now = runtime.GetTime().UnscaledTime();
    showing = AdvertOnScreen{kind, now, now + durations[Index(kind)]};
    // The focus loss waits for OnFrame, so the game is not told of it in the middle of its own
    // call.
    focusLossDue = true;
    closeRequested = false;
    ++shownCount[Index(kind)];
    // An interstitial leaves the result of the last rewarded advert untouched.
    if (kind != AdvertKind::Interstitial) videoStatus = false;
}

JavaValue DesktopAdHost::Answer(std::string_view method, std::span<const JavaValue> arguments) {
    if (method == "Init" && Matches(arguments, "L")) {
        // Cleared first, so that a failed repeat of Init also leaves the host uninitialized.
        initialized = false;
        if (initFails) throw JavaException("java.lang.RuntimeException", "the advert networks could not be started");
        initialized = true;
        return JavaNull{};
    }
    if (Matches(arguments, "Z")) {
        // The argument only has to match in type; its value is not read.
        if (method == "ShowAds") return Show(AdvertKind::Interstitial, method);
        if (method == "ShowRewardedAds") return Show(AdvertKind::Rewarded, method);
        if (method == "ShowRewardedInterstitialAds") return Show(AdvertKind::RewardedInterstitial, method);
    }
    if (Matches(arguments, "")) {
        if (method == "IsIntersReady") return Ready(AdvertKind::Interstitial, method);
        if (method == "IsRewardedReady") return Ready(AdvertKind::Rewarded, method);
        if (method == "IsRewardedInterstitialReady") return Ready(AdvertKind::RewardedInterstitial, method);
        if (method == "BannerShow" || method == "BannerDestory") {
            RequireInitialized(method);
            // Only sets the flag; the overlay reads it in its next Update.
            bannerShown = method == "BannerShow";
            return JavaNull{};
        }
    }
    ThrowNoSuchMethod(method, arguments);
}

void DesktopAdHost::OnFrame() {
    if (!showing) return;
    // Comes before the end check, so that even an advert of zero length reports focus lost and
    // then regained.
    if (focusLossDue) {
        focusLossDue = false;
        runtime.SetApplicationFocus(false);
    }
    const double now = runtime.GetTime().UnscaledTime();
    // A request counts as early only before the end. With the end at 17.0, one handled at 16.5
    // forfeits the reward, while at 17.2 the advert has run its full time.
    const bool closedEarly = closeRequested && now < showing->endsAt;
    if (now < showing->endsAt && !closedEarly) return;
    if (showing->kind != AdvertKind::Interstitial) videoStatus = watchedToEnd && !closedEarly;
    // The kind is still needed here, so the reset must come after.
    readyAgainAt[Index(showing->kind)] = now + reloadSeconds[Index(showing->kind)];
    showing.reset();
    closeRequested = false;
    // Last, so that code reacting to the focus finds the advert gone, the reward settled and the
    // way free for another advert.
    runtime.SetApplicationFocus(true);
}

}  // namespace Engine
