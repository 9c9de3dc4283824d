/*
 * Draws the desktop advert host's state with UI widgets. Awake builds the whole tree once and
 * hides it; each Update then reads the host and switches, fills and places the parts. Control
 * flows back only through the close button, which asks the host to end the advert; the layer
 * disappears when a later Update finds none showing.
 */
#include "engine/java/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/java/DesktopAdHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Returns the existing component or adds one, so it can be called repeatedly on the same object.
RectTransform& Rect(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

GameObject& Child(Runtime& runtime, GameObject& parent, const char* name) {
    return runtime.CreateGameObject(name, &parent.GetTransform());
}

Text& Label(Runtime& runtime, GameObject& parent, const char* name, std::string text, float size, Color color) {
    GameObject& object = Child(runtime, parent, name);
    Rect(object).Stretch();
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    return label;
}

std::string Countdown(const DesktopAdHost& host) {
    const int seconds = static_cast<int>(std::ceil(host.SecondsLeft()));
    const AdvertOnScreen& shown = *host.Showing();
    if (shown.kind == AdvertKind::Interstitial) return "Interstitial\ncloses in " + std::to_string(seconds) + " s";
    std::string kind = shown.kind == AdvertKind::Rewarded ? "Rewarded video" : "Rewarded interstitial";
    return kind + "\nreward in " + std::to_string(seconds) + " s";
}

}  // namespace

AdOverlay& AdOverlay::Install(Runtime& runtime) {
    GameObject& object = runtime.CreateGameObject("Advert overlay");
    runtime.DontDestroyOnLoad(object);
    return object.AddComponent<AdOverlay>();
}

// Keeps plain pointers to the parts that Update changes. Update and the queries below use them
// unchecked, so this must have run first.
void AdOverlay::Awake() {
    Runtime& runtime = GetRuntime();
    GameObject& root = GetGameObject();
    Rect(root);
    root.AddComponent<Canvas>().sortingOrder = SortingOrder;

    // The dark layer covers the whole screen; what it says and the close button stand in the
    // safe area, clear of a notch and a gesture bar.
    advert = &Child(runtime, root, "Advert");
    Rect(*advert).Stretch();
    advert->AddComponent<Image>().color = Color{0.04f, 0.04f, 0.07f, 0.94f};  // takes the taps too
    GameObject& safe = Child(runtime, *advert, "Safe");
    Rect(safe).followsSafeArea = true;
    Label(runtime, safe, "AD", "AD", 160.0f, Color{1.0f, 0.84f, 0.2f, 1.0f});
    GameObject& captionBox = Child(runtime, safe, "Caption");
    Rect(captionBox).Set({0.5f, 0.3f}, {0.0f, 0.0f}, {480.0f, 140.0f});
    caption = &captionBox.AddComponent<Text>();
    caption->fontSize = 36.0f;

    GameObject& close = Child(runtime, safe, "Close");
    Rect(close).Set({1.0f, 1.0f}, {-60.0f, -60.0f}, {80.0f, 80.0f});
    close.AddComponent<Image>().color = Color{0.85f, 0.85f, 0.85f, 1.0f};
    closeButton = &close.AddComponent<Button>();
    Label(runtime, close, "X", "X", 48.0f, Color{0.1f, 0.1f, 0.1f, 1.0f});
    closeButton->OnClick().Add(*this, &AdOverlay::CloseAdvert);

    banner = &Child(runtime, root, "Banner");
    RectTransform& strip = Rect(*banner);
    // Both anchors lie on the bottom edge, so the strip spans the full width but has no height of
    // its own; Update supplies that through the offsets.
    strip.anchorMin = {0.0f, 0.0f};
    strip.anchorMax = {1.0f, 0.0f};
    strip.pivot = {0.5f, 0.0f};
    banner->AddComponent<Image>().color = Color{0.93f, 0.93f, 0.88f, 1.0f};
    Label(runtime, *banner, "Text", "AD   a banner advert", 30.0f, Color{0.2f, 0.2f, 0.25f, 1.0f});

    advert->SetActive(false);
    banner->SetActive(false);
}

// Scales with the width: a screen 1080 pixels wide gives a banner of 150.
float AdOverlay::BannerHeight(const Screen& screen) { return static_cast<float>(screen.width) * 50.0f / 360.0f; }

void AdOverlay::Update() {
    // Looked up every frame because the host can be added or removed while the overlay lives;
    // without one both parts are hidden.
    const DesktopAdHost* host = DesktopAdHost::Find(GetRuntime());
    const bool showing = host && host->Showing();
    if (advert->ActiveSelf() != showing) advert->SetActive(showing);
    if (showing) {
        caption->text = Countdown(*host);
        // An interstitial is not closable, so its button is hidden.
        closeButton->GetGameObject().SetActive(host->Closable());
    }
    const bool bannerShown = host && host->BannerShown();
    if (banner->ActiveSelf() != bannerShown) banner->SetActive(bannerShown);
    // The banner stands on the platform's bottom inset (a gesture bar) and keeps its own height
    // from the game's safe area while it is shown, so the game's controls stay above it.
    Screen& screen = GetRuntime().GetScreen();
    const float height = bannerShown ? BannerHeight(screen) : 0.0f;
    // Written every frame, including the 0 that gives the space back once the banner is gone.
    screen.reservedInsets.bottom = height;
    if (bannerShown) {
        // Insets and height are in pixels, the offsets in canvas units. With scale 2, an inset of
        // 60 and a height of 150, the strip runs from 30 to 105.
        const float scale = GetGameObject().GetComponent<Canvas>()->ScaleFactor();
        RectTransform& strip = *banner->GetComponent<RectTransform>();
        strip.offsetMin = {0.0f, std::max(screen.safeInsets.bottom, 0.0f) / scale};
        strip.offsetMax = {0.0f, strip.offsetMin.y + height / scale};
    }
}

// Only a request: the host ends the advert in its own OnFrame.
void AdOverlay::CloseAdvert() {
    if (auto* host = DesktopAdHost::Find(GetRuntime())) host->Close();
}

bool AdOverlay::AdvertShown() const { return advert->ActiveSelf(); }

bool AdOverlay::BannerShown() const { return banner->ActiveSelf(); }

// The button keeps its own active flag while the layer above it is hidden, so the layer has to be
// checked too.
bool AdOverlay::CloseButtonShown() const { return AdvertShown() && closeButton->GetGameObject().ActiveSelf(); }

// The caption keeps its last text after an advert ends, hence the empty string while none is
// shown.
std::string AdOverlay::Caption() const { return AdvertShown() ? "AD\n" + caption->text : ""; }

}  // namespace Engine
