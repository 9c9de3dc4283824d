#pragma once
// The buy button of an upgrade row: the price (a plain number, interactive only when affordable)
// or a message ("MAX", "Locked", never interactive).

#include "game/ui/UIElement.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

class UpgradeButton : public UIElement {
public:
    // Designer values.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> costField;
    Engine::Ref<Engine::GameObject> infoField;
    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<Engine::Text> infoText;

    // The button's click event.
    Engine::ButtonClickedEvent& OnClick() { return button->OnClick(); }
    // Not interactive; `message` shown in the info field instead of the price.
    void SwitchToInfo(const std::string& message);
    // Interactive exactly when `affordable`; the price as a plain decimal.
    void SwitchToCost(int32_t cost, bool affordable);
};
