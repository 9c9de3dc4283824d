#pragma once
// A button that sells one phase upgrade during a day: its name, and either its price (short
// number, with the money icon when the player can pay, the advert icon when the level will come
// from a rewarded video) or a message ("MAX", "Locked", not interactive). A click always calls
// BuyUpgrade: it pays, or asks for the rewarded video. The button refreshes on the upgrade's
// OnUpgrade and whenever scene events call UpdateElement.

#include "game/economy/upgrades/PhaseUpgradeEntity.h"
#include "game/ui/DynamicUIElement.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

class PhaseButton : public DynamicUIElement {
public:
    // Designer values.
    PhaseUpgradeEntity* phaseUpgrade = nullptr;
    Engine::Ref<Engine::GameObject> infoField;
    Engine::Ref<Engine::GameObject> costField;
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> imageMoney;
    Engine::Ref<Engine::GameObject> imageAD;

    // Binds to the parent element, refreshes on OnUpgrade, buys on click, and refreshes now.
    void Awake() override;

    // The name; then "MAX", "Locked" or the price, first match wins.
    void UpdateElement() override;
    // Not interactive; `message` in the info field.
    void SwitchToInfo(const std::string& message);
    // Interactive; the short price; the money icon when `affordable`, else the advert icon.
    virtual void SwitchToCost(int32_t cost, bool affordable);

protected:
    // The refresh the upgrade's OnUpgrade calls (the most derived UpdateElement).
    void Refresh() { UpdateElement(); }
};
