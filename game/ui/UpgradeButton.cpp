/*
 * Swaps the button between a message and a price; each switch sets both fields, so it works from
 * either state, and references that are not set are skipped.
 */
#include "game/ui/UpgradeButton.h"

#include <string>

void UpgradeButton::SwitchToInfo(const std::string& message) {
    if (button) button->SetInteractable(false);
    if (infoText) infoText->SetText(message);
    if (infoField) infoField->SetActive(true);
    if (costField) costField->SetActive(false);
}

void UpgradeButton::SwitchToCost(int32_t cost, bool affordable) {
    if (button) button->SetInteractable(affordable);
    if (moneyText) moneyText->SetText(std::to_string(cost));
    if (infoField) infoField->SetActive(false);
    if (costField) costField->SetActive(true);
}
