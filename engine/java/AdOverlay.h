#pragma once
// What the desktop advert host (DesktopAdHost) puts on the screen, drawn with the UI widgets over
// everything else: while an advert is on screen, a dark full-screen layer (it takes every tap, as
// a phone's advert activity does) with "AD", the kind of advert and its countdown; for rewarded
// adverts a close button, which closes the video early (it then earns nothing). While the banner
// is shown, a strip along the bottom of the screen, above the platform's bottom inset, as tall as
// a phone's 50 dp banner; it keeps that height from the safe area (Screen::reservedInsets) so the
// game's screens make room for it.
//
// It follows the host every frame (in Update, in unscaled time) and shows nothing when the
// runtime's Java host is not the desktop one or has no advert host.

#include "engine/core/Component.h"

#include <string>

namespace Engine {

class Button;
struct Screen;
class GameObject;
class Text;

class AdOverlay final : public Component {
public:
    // Drawn above every canvas of the game.
    static constexpr int SortingOrder = 30000;

    // Creates the overlay in `runtime`, kept across scene loads.
    static AdOverlay& Install(Runtime& runtime);

    void Awake() override;
    void Update() override;

    // --- what is shown (for tests) -----------------------------------------------------------
    bool AdvertShown() const;
    bool BannerShown() const;
    bool CloseButtonShown() const;
    // "AD", the advert's kind and its countdown, e.g. "Rewarded video\nReward in 4 s".
    std::string Caption() const;
    Button* CloseButton() const { return closeButton; }
    // The banner's height in pixels on `screen`: 50 dp on a phone 360 dp across.
    static float BannerHeight(const Screen& screen);

private:
    void CloseAdvert();

    GameObject* advert = nullptr;
    GameObject* banner = nullptr;
    Text* caption = nullptr;
    Button* closeButton = nullptr;
};

}  // namespace Engine
