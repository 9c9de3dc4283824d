/*
 * Switches the spotlight by the wave count, at start and again after a time lapse: waves 4 and 8
 * light it, wave 5 does not.
 */
#include "game/progression/SpotlightController.h"

#include "game/progression/ZoneManager.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"

void SpotlightController::Start() { Initialize(); }

void SpotlightController::Initialize() {
    if (!zoneManager || !spotlight) {
        Engine::Log::Error(*this, "SpotlightController: no zone manager or spotlight");
        return;
    }
    spotlight->SetEnabled(zoneManager->WaveLevel() % 4 == 0);
}

void SpotlightController::OnTimeLapseCompleted() { Initialize(); }
