/*
 * Turns the state of one phase upgrade into what the buy button shows. UpdateElement picks the
 * message or the price, and SwitchToCost decides on the free offer from affordability and the save
 * record. The money listener redraws nothing; it only watches for the price being crossed. Both
 * listeners last from OnEnable to OnDisable.
 */
#include "game/ui/SoldierButton.h"

#include "game/economy/MoneyField.h"

void SoldierButton::OnEnable() {
    if (saveData) saveData->OnMoneyChanged.Add(*this, &SoldierButton::CheckSoldierCanBeBought);
    // The cast picks the two-argument overload, as the bare name is ambiguous; OnDisable must name
    // the same one to unsubscribe.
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
        ShowFreeOffer(false);  // soldiers that cannot be bought cannot be given either
        SwitchToInfo("MAX");
    } else if (phaseUpgrade->Locked()) {
        ShowFreeOffer(false);
        SwitchToInfo("Locked");
    } else {
        SwitchToCost(phaseUpgrade->Cost(), phaseUpgrade->Affordable());
    }
}

void SoldierButton::UpdateElement(bool, bool) { UpdateElement(); }

void SoldierButton::CheckSoldierCanBeBought(int32_t previous, int32_t current) {
    if (!phaseUpgrade) return;
    const int32_t cost = phaseUpgrade->Cost();
    // Only the crossing counts: at a cost of 50, a change from 40 to 50 raises the event, while 40
    // to 49 and 60 to 70 do not.
    if (current >= cost && previous < cost) onSoldierCanBeBought.Raise();
}

void SoldierButton::SwitchToCost(int32_t cost, bool affordable) {
    if (button) button->SetInteractable(affordable);
    if (costText) costText->SetText(MoneyField::numberFormat(cost));
    if (infoField) infoField->SetActive(false);
    if (costField) costField->SetActive(true);
    const bool tutorialPassed = saveData && saveData->Value().SoldierBuyingTutorialPassed;
    ShowFreeOffer(!affordable && tutorialPassed);
}

void SoldierButton::ShowFreeOffer(bool shown) {
    if (freeField) freeField->SetActive(shown);
}
