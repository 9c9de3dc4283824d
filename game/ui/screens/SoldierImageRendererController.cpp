/*
 * Keeps the shown index, its model, the camera and the container in step, so each successful
 * ShowSoldier needs a CloseShow before the next one is accepted.
 */
#include "game/ui/screens/SoldierImageRendererController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* alive = object.Get()) alive->SetActive(active);
}

}  // namespace

void SoldierImageRendererController::ShowSoldier(int32_t soldierIndex) {
    if (soldierIndexShown != -1) {
        Engine::Log::Error(*this, "There is already showing another soldier.");
        return;
    }
    // With three models 0 to 2 pass; -1 and 3 are refused before anything is activated or stored.
    if (soldierIndex < 0 || static_cast<size_t>(soldierIndex) >= soldiers.size()) {
        Engine::Log::Error(*this, "There is no soldier index to show.");
        return;
    }
    SetActive(soldiers[static_cast<size_t>(soldierIndex)], true);
    soldierIndexShown = soldierIndex;
    SetActive(_camera, true);
    SetActive(soldierParent, true);
}

void SoldierImageRendererController::CloseShow() {
    if (soldierIndexShown == -1) {
        Engine::Log::Error(*this, "Already no soldiers are shown.");
        return;
    }
    // The index was range-checked when ShowSoldier stored it; it must be used before the reset to
    // -1.
    SetActive(soldiers[static_cast<size_t>(soldierIndexShown)], false);
    soldierIndexShown = -1;
    SetActive(_camera, false);
    SetActive(soldierParent, false);
}
