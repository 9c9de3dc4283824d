/*
 * Shows its object only once the panel's offer flag is set; hiding has no such condition.
 */
#include "game/ui/hud/FireRateBoostButton.h"

#include "game/ui/hud/FireRateBoostPanel.h"

void FireRateBoostButton::Show() {
    if (uiElement && FireRateBoostPanel::IsShown(GetRuntime())) uiElement->SetActive(true);
}

void FireRateBoostButton::Hide() {
    if (uiElement) uiElement->SetActive(false);
}
