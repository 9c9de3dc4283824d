/*
 * Keeps a button in step with one upgrade. Awake connects both directions: the upgrade's event
 * refreshes the button, and the button's click buys the upgrade. Each refresh then ends in one of
 * two layouts, and each layout sets both fields so nothing is left over from the other.
 */
#include "game/ui/PhaseButton.h"

#include "game/economy/MoneyField.h"

#include "engine/core/Log.h"

void PhaseButton::Awake() {
    DynamicUIElement::Awake();
    if (!phaseUpgrade) {
        Engine::Log::Error(*this, "No phase upgrade to sell!");
        return;
    }
    phaseUpgrade->OnUpgrade.Add(*this, &PhaseButton::Refresh);
    if (button) {
        // Copied to a local so the click captures the upgrade itself; assigning phaseUpgrade later
        // does not change what this click buys.
        PhaseUpgradeEntity* upgrade = phaseUpgrade;
        button->OnClick().Add(*this, 0, [upgrade] { upgrade->BuyUpgrade(); });
    }
    UpdateElement();
}

void PhaseButton::UpdateElement() {
    if (!phaseUpgrade) return;
    if (nameText) nameText->SetText(phaseUpgrade->UpgradeName());
    // Tested before Locked, so an upgrade that is both reads "MAX".
    if (phaseUpgrade->MaxedOut()) {
        SwitchToInfo("MAX");
    } else if (phaseUpgrade->Locked()) {
        SwitchToInfo("Locked");
    } else {
        SwitchToCost(phaseUpgrade->Cost(), phaseUpgrade->Affordable());
    }
}

void PhaseButton::SwitchToInfo(const std::string& message) {
    if (button) button->SetInteractable(false);
    if (infoText) infoText->SetText(message);
    if (infoField) infoField->SetActive(true);
    if (costField) costField->SetActive(false);
}

void PhaseButton::SwitchToCost(int32_t cost, bool affordable) {
    // Stays interactive when the player cannot pay, because the click is also the way to the
    // rewarded video.
    if (button) button->SetInteractable(true);
    if (costText) costText->SetText(MoneyField::numberFormat(cost));
    if (infoField) infoField->SetActive(false);
    if (costField) costField->SetActive(true);
    if (imageMoney) imageMoney->SetActive(affordable);
    if (imageAD) imageAD->SetActive(!affordable);
}
