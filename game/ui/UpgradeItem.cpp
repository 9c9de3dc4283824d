/*
 * Ties one row to one upgrade: Set subscribes to its changes, hooks the purchase to the button and
 * draws the row. A purchase is expected to come back through OnUpgrade, which redraws it. Unset
 * undoes the subscription and the purchase but leaves the forwarder to onUpgrade.
 */
#include "game/ui/UpgradeItem.h"

namespace {
// Separate keys let Unset take the purchase off the button without touching the forwarder.
constexpr int kBuyKey = 1;
constexpr int kForwardKey = 2;
}  // namespace

void UpgradeItem::Awake() {
    DynamicUIElement::Awake();
    if (upgradeEntity) Set(*upgradeEntity);
}

void UpgradeItem::Set(PreparationUpgradeEntity& entity) {
    // Without this, a row given a second upgrade would buy both on one click.
    Unset();
    upgradeEntity = &entity;
    entity.OnUpgrade.Add(*this, static_cast<void (UpgradeItem::*)()>(&UpgradeItem::UpdateElement));
    if (UpgradeButton* buy = upgradeButton.Get(); buy && buy->button) {
        PreparationUpgradeEntity* upgrade = &entity;
        buy->OnClick().Add(*this, kBuyKey, [upgrade] { upgrade->BuyUpgrade(); });
        // One forwarder per row, after the purchase: a second Set must not make a click count twice.
        buy->OnClick().Remove(*this, kForwardKey);
        // Adding it again after the purchase handler also keeps it second when the row changes its
        // upgrade.
        buy->OnClick().Add(*this, kForwardKey, [this] { onUpgrade.Raise(); });
    }
    UpdateElement();
}

void UpgradeItem::Unset() {
    // For a preset upgrade, Awake gets past this check before anything was subscribed, so the
    // removals find nothing.
    if (!upgradeEntity) return;
    upgradeEntity->OnUpgrade.Remove(*this, static_cast<void (UpgradeItem::*)()>(&UpgradeItem::UpdateElement));
    if (UpgradeButton* buy = upgradeButton.Get(); buy && buy->button) buy->OnClick().Remove(*this, kBuyKey);
}

void UpgradeItem::UpdateElement() {
    const PreparationUpgradeEntity* upgrade = upgradeEntity;
    if (!upgrade) return;
    if (icon) icon->sprite = upgrade->Icon();
    if (nameText) nameText->SetText(upgrade->UpgradeName());
    if (description) description->SetText(upgrade->Description());
    UpgradeButton* buy = upgradeButton.Get();
    if (!buy) return;
    if (upgrade->MaxedOut()) {
        buy->SwitchToInfo("MAX");
    } else if (upgrade->Locked()) {
        buy->SwitchToInfo("Locked");
    } else {
        buy->SwitchToCost(upgrade->Cost(), upgrade->Affordable());
    }
}
