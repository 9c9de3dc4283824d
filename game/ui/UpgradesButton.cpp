/*
 * Starts each check by hiding the badge, so a lock, a missing set or no buyable upgrade leaves it
 * hidden.
 */
#include "game/ui/UpgradesButton.h"

void UpgradesButton::CheckNotification() {
    UIElement* badge = notification.Get();
    if (!badge) return;
    badge->Hide();
    if (isNotificationLocked || !set) return;
    for (const PreparationUpgradeEntity* upgrade : set->Items) {
        if (upgrade->Upgradeable()) {
            badge->Show();
            return;
        }
    }
}
