/*
 * Makes the offer once: Show passes its checks, pauses the game and opens the panel, and Hide
 * resumes it but leaves the flag set.
 */
#include "game/ui/hud/FireRateBoostPanel.h"

#include "game/core/boot/GameManager.h"
#include "game/core/save/SaveManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"

namespace {
// Held by the runtime, not by a panel, so the static IsShown can answer without one.
struct BoostOffer {
    bool isShown = false;
};
}  // namespace

bool FireRateBoostPanel::IsShown(Engine::Runtime& runtime) { return runtime.Global<BoostOffer>().isShown; }

void FireRateBoostPanel::Show() {
    Engine::Runtime& runtime = GetRuntime();
    BoostOffer& offer = runtime.Global<BoostOffer>();
    if (offer.isShown || runtime.GetTime().TimeSinceStart() <= kEarliestGameTime) return;
    if (!saveManager || saveManager->TotalPlaytime() <= graceTime) return;
    if (gameManager) gameManager->PauseGame();
    // Set only after the checks, so a call that comes too early does not use up the offer.
    offer.isShown = true;
    if (uiElement) uiElement->SetActive(true);
    if (animator) animator->SetTrigger("Show");
    onShowed.Raise();
}

void FireRateBoostPanel::Hide() {
    if (gameManager) gameManager->ResumeGame();
    if (uiElement) uiElement->SetActive(false);
    onHidden.Raise();
}
