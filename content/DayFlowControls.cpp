#include "content/DayFlowControls.h"

#include "game/enemies/WaveController.h"
#include "game/progression/AreaClearHandler.h"

#include "engine/ui/Button.h"

namespace Content {

bool DayFlowControls::CanStartWave() const {
    return startWaveButton && startWaveButton->GetGameObject().ActiveInHierarchy() && startWaveButton->IsInteractable();
}

bool DayFlowControls::CanClaim() const {
    return areaClear && areaClear->dayClearScreen && areaClear->dayClearScreen->ActiveInHierarchy() &&
           claimButton && claimButton->IsInteractable() && !areaClear->Continuing() && !areaClear->isVideoCompleted;
}

void DayFlowControls::ShowStartControl() {
    if (startWaveButton) startWaveButton->GetGameObject().SetActive(true);
}

void DayFlowControls::OnStartPressed() {
    if (!CanStartWave()) return;
    startWaveButton->GetGameObject().SetActive(false);
    if (waveController) waveController->StartWave();
}

}  // namespace Content
