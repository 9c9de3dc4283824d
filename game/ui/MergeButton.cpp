/*
 * Switches the button between a priced and a locked look, recomputed from the current data on each
 * refresh.
 */
#include "game/ui/MergeButton.h"

#include "game/economy/MoneyField.h"

void MergeButton::Awake() {
    DynamicUIElement::Awake();
    if (phaseUpgrade) phaseUpgrade->OnUpgrade.Add(*this, &MergeButton::Refresh);
    UpdateElement();
}

void MergeButton::OnEnable() { Hide(); }

void MergeButton::Show() {
    // Refreshed first, so the element does not appear with an old price.
    UpdateElement();
    DynamicUIElement::Show();
}

void MergeButton::UpdateElement() {
    // A missing reference counts as not possible. The comparison is strict: with 5 as the last
    // unlocked level, a merge level of 4 passes and 5 is locked.
    const bool possible = phaseUpgrade && canMergeLevel && soldierUnlockTable &&
                          canMergeLevel->Value() < soldierUnlockTable->GetLastUnlockedSoldierLevel();
    if (possible) {
        const int32_t cost = phaseUpgrade->Cost();
        // Without save data the price still shows, but the button cannot be pressed.
        if (button) button->SetInteractable(saveData && saveData->CanAffordMoney(cost));
        if (moneyText) moneyText->SetText(MoneyField::numberFormat(cost));
        if (lockedField) lockedField->SetActive(false);
        if (moneyField) moneyField->SetActive(true);
    } else {
        if (button) button->SetInteractable(false);
        if (moneyField) moneyField->SetActive(false);
        if (lockedField) lockedField->SetActive(true);
    }
}
