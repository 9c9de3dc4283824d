#pragma once
// What the built-in player reads off a level's screen, and nothing else: the controls it may tap
// and what they show (names, prices, the coin or advert icon, "MAX" and "Locked"), found among the
// level's widgets once per level. Whether a tap reaches a control now is the EventSystem's to say
// (Reaches); nothing here presses anything.
//
//   AutoplayScreen screen;
//   screen.Find(runtime);                 // a new level has loaded
//   const PhaseOffer merge = screen.Merge();
//   if (screen.Reaches(merge.button)) ... // tap it with a finger

#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AdOverlay;
class Button;
class GameObject;
class Runtime;
}  // namespace Engine
class MergeButton;
class PhaseButton;
class ReviveButton;
class SoldierButton;
class UIElement;

namespace Content {

// Reads a number as the counters and buttons print it ("1.5K" is 1500, "250" is 250); none when
// the text is not one.
std::optional<double> ReadShortNumber(std::string_view text);

// What one phase button or upgrade row shows.
struct Offer {
    Engine::Button* button = nullptr;
    std::string name;             // its label
    std::optional<double> price;  // as printed; none while it shows a message instead
    bool forAdvert = false;       // the advert icon stands by the price: a tap asks for a video
    std::string message;          // "MAX", "Locked", or empty while a price shows
};

// A screen that waits for the player, and the control that goes on from it.
struct WaitingScreen {
    std::string name;
    Engine::Button* wayOn = nullptr;      // "CLAIM", "OK", "NEXT", "NO THANKS"
    Engine::Button* advert = nullptr;     // the screen's rewarded offer, when it has one
    bool ready = true;                    // false while it plays a passage before its way on shows
};

class AutoplayScreen {
public:
    // Finds the controls of the level loaded in `runtime` (they live as long as the level).
    void Find(Engine::Runtime& runtime);

    // Whether a tap on the middle of `button` reaches it now: set, shown, interactable, on an open
    // panel and not covered.
    bool Reaches(const Engine::Button* button) const;

    // --- during a wave: the phase buttons ----------------------------------------------------
    Offer Soldier() const;
    Engine::Button* FreeSoldiers() const;  // "FREE x3", over the soldier button
    Offer Merge() const;
    // Whether the merge button is on screen at all (its group shown and it not hidden).
    bool MergeShowing() const;
    // The other phase buttons (fire rate, income), in screen order.
    std::vector<Offer> Upgrades() const;

    // --- between waves: the upgrades panel ---------------------------------------------------
    Engine::Button* UpgradesOpener() const { return opener.Get(); }
    bool UpgradesPanelOpen() const;
    Engine::Button* UpgradesClose() const { return panelClose.Get(); }
    Engine::Button* CommanderTab() const { return commanderTab.Get(); }
    // The rows of the list shown, each with its buy button.
    std::vector<Offer> UpgradeRows() const;

    // --- screens that wait --------------------------------------------------------------------
    // The topmost screen that waits for the player, when one is open.
    std::optional<WaitingScreen> OpenScreen() const;
    // The lose screen's buttons, null while it is not showing.
    Engine::Button* Revive() const;
    Engine::Button* Continue() const;

    // The money counter's number.
    std::optional<double> Money() const;
    // An advert is on screen, over everything: no control takes a tap until it ends.
    bool AdvertShowing() const;

private:
    Engine::Runtime* runtime = nullptr;
    Engine::Ref<SoldierButton> soldier;
    Engine::Ref<MergeButton> merge;
    Engine::Ref<Engine::GameObject> mergeName;
    std::vector<Engine::Ref<PhaseButton>> upgrades;
    Engine::Ref<Engine::Button> opener;
    Engine::Ref<UIElement> panel;
    Engine::Ref<Engine::Button> panelClose;
    Engine::Ref<Engine::Button> commanderTab;
    struct Screen {
        Engine::Ref<UIElement> element;
        Engine::Ref<Engine::GameObject> shown;  // what is active while it shows (its content)
        std::string name;
        Engine::Ref<Engine::Button> wayOn;
        Engine::Ref<Engine::Button> advert;
        Engine::Ref<Engine::GameObject> wayOnShown;  // must be active for the way on to show
    };
    std::vector<Screen> screens;
    Engine::Ref<Engine::GameObject> moneyText;
    Engine::Ref<Engine::AdOverlay> adverts;
};

}  // namespace Content
