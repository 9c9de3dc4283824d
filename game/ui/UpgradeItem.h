#pragma once
// One row of an upgrade list: icon, name, description and the buy button of one preparation
// upgrade. A click buys one level when the tools suffice, and raises onUpgrade either way; the row
// refreshes itself on the upgrade's OnUpgrade.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"
#include "game/ui/DynamicUIElement.h"
#include "game/ui/UpgradeButton.h"

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UpgradeItem : public DynamicUIElement {
public:
    // Designer values.
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> description;
    Engine::Ref<UpgradeButton> upgradeButton;
    PreparationUpgradeEntity* upgradeEntity = nullptr;  // may be preset by the template
    // Raised after every click on the row's button.
    Engine::Event<> onUpgrade;

    // Binds to the parent element, then Set(upgradeEntity) when it is preset.
    void Awake() override;

    // Shows `entity` and sells it through the button (after Unset of the previous one).
    void Set(PreparationUpgradeEntity& entity);
    // Stops refreshing on, and selling, the upgrade shown; the click still raises onUpgrade.
    void Unset();
    // Icon, name, description; then "MAX", "Locked" or the price, first match wins.
    void UpdateElement() override;
};
