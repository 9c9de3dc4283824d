#pragma once
// A button that opens an upgrade list, with a notification badge shown while something in the
// list can be bought (Upgradeable: affordable, not maxed out, not locked, prerequisites met).
// CheckNotification recomputes the badge; locking keeps it hidden from the next check on.

#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/ui/UIElement.h"

class UpgradesButton : public UIElement {
public:
    // Designer values.
    Engine::Ref<UIElement> notification;  // the badge
    UpgradeListEntityRuntimeSet* set = nullptr;

    // Hides the badge, then shows it if not locked and some upgrade of the set is Upgradeable.
    void CheckNotification();
    void LockNotification() { isNotificationLocked = true; }
    void UnlockNotification() { isNotificationLocked = false; }
    bool NotificationLocked() const { return isNotificationLocked; }

private:
    bool isNotificationLocked = false;
};
