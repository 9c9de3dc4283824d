/*
 * Open and Close are a pair: what Open pauses and shows, Close releases and resumes. Each outcome
 * of RewardedClaim goes through Close, so the game doesn't stay paused after an advert.
 */
#include "game/ui/screens/NewSoldierAchivedScreenController.h"

#include "game/ui/screens/SoldierNames.h"

#include "game/ads/SDKManager.h"

#include "engine/core/Log.h"

void NewSoldierAchivedScreenController::Open() {
    if (gameManager) gameManager->PauseGame();
    const int32_t level = lastAchivedSoldierLevel.Value();
    // Levels count from 1 and pictures from 0: level 3 shows picture 2.
    if (SoldierImageRendererController* picture = soldierImageRendererController.Get()) picture->ShowSoldier(level - 1);
    if (Engine::Text* label = soldierName.Get()) label->SetText(SoldierNames::Of(soldierNames, level, *this));
    Show();
    if (soundManager) soundManager->PlaySound(sound, true);
}

void NewSoldierAchivedScreenController::RewardedClaim() {
    SDKManager* sdk = SDKManager::Instance(GetRuntime());
    if (!sdk) {
        Engine::Log::Error(*this, "No SDK manager for the rewarded claim.");
        Close();
        return;
    }
    // The callbacks may run after the screen is gone; the reference then yields null and they do
    // nothing.
    const Engine::Ref<NewSoldierAchivedScreenController> self{*this};
    sdk->ShowRewardedAd(
        [self] {
            if (auto* screen = self.Get()) screen->Close();
        },
        [self] {
            if (auto* screen = self.Get()) {
                screen->Close();
                // Raised after Close, so listeners run with the game resumed and after those of
                // onClosed.
                screen->onRewardGranted.Raise();
            }
        });
}

void NewSoldierAchivedScreenController::Close() {
    if (SoldierImageRendererController* picture = soldierImageRendererController.Get()) picture->CloseShow();
    Hide();
    if (gameManager) gameManager->ResumeGame();
    onClosed.Raise();
}
