#include "game/ui/UpgradeItem.h"

namespace {
constexpr int kBuyKey = 1;
constexpr int kForwardKey = 2;
}  // namespace

void UpgradeItem::Awake() {
    DynamicUIElement::Awake();
    if (upgradeEntity) Set(*upgradeEntity);
}

void UpgradeItem::Set(PreparationUpgradeEntity& entity) {
    Unset();
    upgradeEntity = &entity;
    entity.OnUpgrade.Add(*this, static_cast<void (UpgradeItem::*)()>(&UpgradeItem::UpdateElement));
    if (UpgradeButton* buy = upgradeButton.Get(); buy && buy->button) {
        PreparationUpgradeEntity* upgrade = &entity;
        buy->OnClick().Add(*this, kBuyKey, [upgrade] { upgrade->BuyUpgrade(); });
        // Once per row: a second Set must not make one click count twice.
        if (!forwardsClicks) {
            buy->OnClick().Add(*this, kForwardKey, [this] { onUpgrade.Raise(); });
            forwardsClicks = true;
        }
    }
    UpdateElement();
}

void UpgradeItem::Unset() {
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
