/*
 * Turns a level's live widgets into plain readings for the built-in player. Find must run first:
 * it looks the controls up once and keeps references, and until then the readings come back empty,
 * null or false. The other methods read texts and active states afresh at each call, with printed
 * amounts going through ReadShortNumber. The upgrade rows and the lose screen's buttons are
 * searched for anew each time, through the kept panel and runtime.
 */
#include "content/AutoplayScreen.h"

#include "game/economy/MoneyField.h"
#include "game/progression/map/ZoneMapController.h"
#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/MergeButton.h"
#include "game/ui/PhaseButton.h"
#include "game/ui/SoldierButton.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeItem.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/screens/LoseScreen.h"
#include "game/ui/screens/NewSoldierAchivedScreenController.h"
#include "game/ui/screens/NewSoldierUnlockedScreenController.h"
#include "game/ui/screens/ReviveButton.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/java/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Content {
namespace {

// The button called `name` in `root`'s tree, shown or not.
Engine::Button* ButtonIn(const Engine::GameObject& root, std::string_view name) {
    std::vector<Engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (Engine::Button* button : buttons)
        if (button->GetGameObject().Name() == name) return button;
    return nullptr;
}

// Looks at direct children only, unlike ButtonIn, which searches the whole tree.
Engine::GameObject* ChildNamed(const Engine::GameObject& root, std::string_view name) {
    for (Engine::Transform* child : root.GetTransform().Children())
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
    return nullptr;
}

// A missing label reads as empty text, which ReadShortNumber in turn reports as no number.
std::string TextOf(const Engine::Text* text) { return text ? text->text : std::string{}; }

bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

}  // namespace

// The suffix's place in kSuffixes gives the power of a thousand: in "2.5M" the M is at 1, so the
// factor is 1000^2 and the result 2500000. Suffixes are capitals only.
std::optional<double> ReadShortNumber(std::string_view text) {
    constexpr std::string_view kSuffixes = "KMBTQ";
    double factor = 1.0;
    if (!text.empty()) {
        if (const size_t at = kSuffixes.find(text.back()); at != std::string_view::npos) {
            factor = std::pow(1000.0, static_cast<double>(at + 1));
            text.remove_suffix(1);
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12/20" stops at the slash and gives none, as does a
    // lone "K", which is empty once its suffix is cut.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value * factor;
}

// Starts from a blank object, as `upgrades` and `screens` are appended to below and would
// otherwise keep the previous level's entries. The searches pass true so that controls and screens
// still closed at this moment are found too.
void AutoplayScreen::Find(Engine::Runtime& found) {
    *this = AutoplayScreen{};
    runtime = &found;
    // The soldier button is itself a PhaseButton and turns up in the same search; the cast keeps
    // it out of `upgrades`.
    for (PhaseButton* button : found.FindObjectsOfType<PhaseButton>(true)) {
        if (auto* isSoldier = dynamic_cast<SoldierButton*>(button)) soldier = *isSoldier;
        else upgrades.emplace_back(*button);
    }
    // Left to right by position, since the search promises no screen order. Sorted once, so later
    // movement does not reorder the list.
    std::sort(upgrades.begin(), upgrades.end(), [](const auto& a, const auto& b) {
        return a->GetTransform().Position().x < b->GetTransform().Position().x;
    });
    if (auto* button = found.FindObjectOfType<MergeButton>(true)) {
        merge = *button;
        // Its name stands on its face, as on every phase button.
        if (Engine::GameObject* face = ChildNamed(button->GetGameObject(), "Face")) mergeName = ChildNamed(*face, "Name");
    }
    if (auto* upgradesButton = found.FindObjectOfType<BaseUpgradesButton>(true))
        opener = upgradesButton->GetGameObject().GetComponent<Engine::Button>();
    // The panel is told from other UIElements by its object's name alone; without a match it stays
    // unset and UpgradesPanelOpen answers false.
    for (UIElement* element : found.FindObjectsOfType<UIElement>(true)) {
        if (element->GetGameObject().Name() != "UpgradesPanel") continue;
        panel = *element;
        panelClose = ButtonIn(element->GetGameObject(), "Close");
        commanderTab = ButtonIn(element->GetGameObject(), "CommanderTab");
        break;
    }
    // The screens that wait, topmost first.
    if (auto* boost = found.FindObjectOfType<FireRateBoostPanel>(true); boost && boost->uiElement)
        screens.push_back({nullptr, *boost->uiElement, "fire rate offer", ButtonIn(*boost->uiElement, "Close"),
                           ButtonIn(*boost->uiElement, "Watch"), nullptr});
    // The next button's object is passed a second time as wayOnShown, which lets OpenScreen report
    // the map as not ready until that object is active.
    if (auto* map = found.FindObjectOfType<ZoneMapController>(true)) {
        Engine::Button* next = map->nextButton ? map->nextButton->GetComponent<Engine::Button>() : nullptr;
        screens.push_back({*map, map->GetGameObject(), "zone map", next, nullptr, map->nextButton});
    }
    if (auto* unlocked = found.FindObjectOfType<NewSoldierUnlockedScreenController>(true))
        screens.push_back({*unlocked, unlocked->GetGameObject(), "soldier unlocked", ButtonIn(unlocked->GetGameObject(), "Ok"),
                           nullptr, nullptr});
    if (auto* achieved = found.FindObjectOfType<NewSoldierAchivedScreenController>(true))
        screens.push_back({*achieved, achieved->GetGameObject(), "new soldier", ButtonIn(achieved->GetGameObject(), "Claim"),
                           ButtonIn(achieved->GetGameObject(), "ExtraSoldier"), nullptr});
    if (auto* money = found.FindObjectOfType<MoneyField>(true); money && money->moneyText)
        moneyText = money->moneyText->GetGameObject();
    adverts = found.FindObjectOfType<Engine::AdOverlay>(true);
}

bool AutoplayScreen::AdvertShowing() const { return adverts && adverts->AdvertShown(); }

bool AutoplayScreen::Reaches(const Engine::Button* button) const {
    return runtime && button && Engine::EventSystem::Of(*runtime).IsReachable(button->GetGameObject());
}

namespace {

Offer ReadPhaseButton(const PhaseButton& phase) {
    Offer offer;
    offer.button = phase.button.Get();
    offer.name = TextOf(phase.nameText.Get());
    // A shown info field stands in for the price, so the price stays unset and forAdvert false;
    // going on would read whatever costText holds as a price beside the message.
    if (Active(phase.infoField)) {
        offer.message = TextOf(phase.infoText.Get());
        return offer;
    }
    offer.price = ReadShortNumber(TextOf(phase.costText.Get()));
    offer.forAdvert = Active(phase.imageAD);
    return offer;
}

}  // namespace

Offer AutoplayScreen::Soldier() const { return soldier ? ReadPhaseButton(*soldier) : Offer{}; }

// Returned whether or not the offer is showing; Reaches tells if it can be tapped.
Engine::Button* AutoplayScreen::FreeSoldiers() const {
    return soldier && soldier->freeField ? soldier->freeField->GetComponent<Engine::Button>() : nullptr;
}

Offer AutoplayScreen::Merge() const {
    Offer offer;
    const MergeButton* button = merge.Get();
    if (!button) return offer;
    offer.button = button->button.Get();
    if (const Engine::GameObject* name = mergeName.Get())
        if (const auto* text = name->GetComponent<Engine::Text>()) offer.name = text->text;
    // The word is fixed here, not read from the button, and the price stays unset with it.
    if (Active(button->lockedField)) offer.message = "Locked";
    else offer.price = ReadShortNumber(TextOf(button->moneyText.Get()));
    return offer;
}

bool AutoplayScreen::MergeShowing() const {
    return merge && merge->GetGameObject().ActiveInHierarchy() && !merge->Hidden();
}

// Buttons that are gone are skipped, so an index may not mean the same button in two calls.
std::vector<Offer> AutoplayScreen::Upgrades() const {
    std::vector<Offer> offers;
    for (const auto& button : upgrades)
        if (button) offers.push_back(ReadPhaseButton(*button));
    return offers;
}

bool AutoplayScreen::UpgradesPanelOpen() const { return panel && panel->GetGameObject().ActiveInHierarchy() && !panel->Hidden(); }

std::vector<Offer> AutoplayScreen::UpgradeRows() const {
    std::vector<Offer> rows;
    if (!runtime || !UpgradesPanelOpen()) return rows;
    std::vector<UpgradeItem*> items;
    // Without the true that ButtonIn passes, so the items of a list not shown are left out.
    panel->GetGameObject().GetComponentsInChildren(items);
    for (const UpgradeItem* item : items) {
        const UpgradeButton* buy = item->upgradeButton.Get();
        if (!buy) continue;
        Offer row;
        row.button = buy->button.Get();
        row.name = TextOf(item->nameText.Get());
        if (Active(buy->infoField)) row.message = TextOf(buy->infoText.Get());
        else row.price = ReadShortNumber(TextOf(buy->moneyText.Get()));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<WaitingScreen> AutoplayScreen::OpenScreen() const {
    for (const Screen& screen : screens) {
        // The fire rate offer is listed without an element and is judged by its content object
        // alone; for the others, being active is not enough, as they may be Hidden.
        const bool open = screen.element ? screen.element->GetGameObject().ActiveInHierarchy() && !screen.element->Hidden()
                                         : Active(screen.shown);
        if (!open) continue;
        // A screen without wayOnShown is ready at once. The map, open with its next button
        // inactive, gives ready false although wayOn is already set.
        return WaitingScreen{screen.name, screen.wayOn.Get(), screen.advert.Get(),
                             !screen.wayOnShown || screen.wayOnShown->ActiveSelf()};
    }
    return std::nullopt;
}

Engine::Button* AutoplayScreen::Revive() const {
    if (!runtime) return nullptr;
    // Searched without inactive objects, hence null while the button is not showing.
    const ReviveButton* revive = runtime->FindObjectOfType<ReviveButton>();
    return revive ? revive->button.Get() : nullptr;
}

Engine::Button* AutoplayScreen::Continue() const {
    if (!runtime) return nullptr;
    const LoseScreen* screen = runtime->FindObjectOfType<LoseScreen>();
    // ButtonIn also finds an inactive button, so this may be set before a tap can reach it.
    return screen ? ButtonIn(screen->GetGameObject(), "Continue") : nullptr;
}

std::optional<double> AutoplayScreen::Money() const {
    const Engine::GameObject* text = moneyText.Get();
    const auto* label = text ? text->GetComponent<Engine::Text>() : nullptr;
    // Only as fine as the print: any amount shown as "1.5K" comes back as 1500.
    return label ? ReadShortNumber(label->text) : std::nullopt;
}

}  // namespace Content
