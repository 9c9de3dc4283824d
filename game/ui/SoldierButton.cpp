#include "game/ui/SoldierButton.h"

#include "game/economy/MoneyField.h"

void SoldierButton::OnEnable() {
    if (saveData) saveData->OnMoneyChanged.Add(*this, &SoldierButton::CheckSoldierCanBeBought);
    if (isTowerFull)
        isTowerFull->OnValueChanged.Add(*this, static_cast<void (SoldierButton::*)(bool, bool)>(&SoldierButton::UpdateElement));
}

void SoldierButton::OnDisable() {
    if (saveData) saveData->OnMoneyChanged.Remove(*this, &SoldierButton::CheckSoldierCanBeBought);
    if (isTowerFull)
        isTowerFull->OnValueChanged.Remove(*this,
                                           static_cast<void (SoldierButton::*)(bool, bool)>(&SoldierButton::UpdateElement));
}

void SoldierButton::UpdateElement() {
    if (!phaseUpgrade) return;
    if (nameText) nameText->SetText(phaseUpgrade->UpgradeName());
    if (phaseUpgrade->MaxedOut() || (isTowerFull && isTowerFull->Value())) {
        SwitchToInfo("MAX");
    } else if (phaseUpgrade->Locked()) {
        SwitchToInfo("Locked");
    } else {
        SwitchToCost(phaseUpgrade->Cost(), phaseUpgrade->Affordable());
    }
}

void SoldierButton::UpdateElement(bool, bool) { UpdateElement(); }

void SoldierButton::CheckSoldierCanBeBought(int32_t previous, int32_t current) {
    if (!phaseUpgrade) return;
    const int32_t cost = phaseUpgrade->Cost();
    if (current >= cost && previous < cost) onSoldierCanBeBought.Raise();
}

void SoldierButton::SwitchToCost(int32_t cost, bool affordable) {
    if (button) button->SetInteractable(affordable);
    if (costText) costText->SetText(MoneyField::numberFormat(cost));
    if (infoField) infoField->SetActive(false);
    if (costField) costField->SetActive(true);
    const bool tutorialPassed = saveData && saveData->Value().SoldierBuyingTutorialPassed;
    if (freeField) freeField->SetActive(!affordable && tutorialPassed);
}
