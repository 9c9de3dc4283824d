/*
 * Answers whether the start and claim controls can be pressed at this moment, and starts a wave
 * from the start control. Each check reads the live buttons and the day-clear handler, so no state
 * is kept here. ShowStartControl and OnStartPressed switch the same object on and off.
 */
#include "content/DayFlowControls.h"

#include "game/enemies/WaveController.h"
#include "game/progression/AreaClearHandler.h"
#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Content {

bool DayFlowControls::CanStartWave() const {
    if (!startWaveButton || !startWaveButton->GetGameObject().ActiveInHierarchy() || !startWaveButton->IsInteractable())
        return false;
    // Under a tutorial's darkened layer only the control it lifts can be pressed.
    const TutorialHighlighter* highlighter = TutorialHighlighter::Instance(startWaveButton->GetRuntime());
    // With no highlighter, or nothing lifted, the start control stays free.
    const Engine::RectTransform* lifted = highlighter ? highlighter->LastHighlightedObject() : nullptr;
    return !lifted || &lifted->GetGameObject() == &startWaveButton->GetGameObject();
}

bool DayFlowControls::CanClaim() const {
    // Once a claim is under way the screen may still be showing, so the handler's own flags are
    // asked too.
    return areaClear && areaClear->dayClearScreen && areaClear->dayClearScreen->ActiveInHierarchy() &&
           claimButton && claimButton->IsInteractable() && !areaClear->Continuing() && !areaClear->isVideoCompleted;
}

bool DayFlowControls::CanPress(const Engine::Button* button) {
    return button && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
}

void DayFlowControls::ShowStartControl() {
    if (startWaveButton) startWaveButton->GetGameObject().SetActive(true);
}

void DayFlowControls::OnStartPressed() {
    if (!CanStartWave()) return;
    // Hidden before the wave starts, so a repeated press fails CanStartWave.
    startWaveButton->GetGameObject().SetActive(false);
    if (waveController) waveController->StartWave();
}

}  // namespace Content
