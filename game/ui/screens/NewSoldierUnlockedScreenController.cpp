/*
 * Shows the soldier for the level held in lastUnlockedSoldierLevel when Open is called; Close
 * undoes it.
 */
#include "game/ui/screens/NewSoldierUnlockedScreenController.h"

#include "game/ui/screens/SoldierNames.h"

void NewSoldierUnlockedScreenController::Open() {
    const int32_t level = lastUnlockedSoldierLevel.Value();
    if (SoldierImageRendererController* picture = soldierImageRendererController.Get()) picture->ShowSoldier(level - 1);
    if (Engine::Text* label = soldierName.Get()) label->SetText(SoldierNames::Of(soldierNames, level, *this));
    Show();
    if (soundManager) soundManager->PlaySound(sound, false);
}

void NewSoldierUnlockedScreenController::Close() {
    if (SoldierImageRendererController* picture = soldierImageRendererController.Get()) picture->CloseShow();
    Hide();
    // Raised last, so listeners find the picture released and the screen already told to hide.
    onClosed.Raise();
}
