/*
 * Picks which of two panel events to raise from the tutorial's state.
 */
#include "game/ui/BaseUpgradesButton.h"

void BaseUpgradesButton::CheckTutorial() {
    if (!tutorialData || tutorialData->IsPassed()) {
        openRealPanel.Raise();
    } else {
        openFakePanel.Raise();
    }
}
