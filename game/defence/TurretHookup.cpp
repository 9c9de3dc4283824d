/*
 * Start and OnEnable both lead to Join, and started holds back an enable that comes before Start.
 */
#include "game/defence/TurretHookup.h"

#include "game/defence/Turret.h"

void TurretHookup::Start() { Join(); }

void TurretHookup::OnEnable() {
    if (started) Join();
}

void TurretHookup::OnDisable() {
    if (turret) turret->UnregisterSelfToTowerDPS();
}

void TurretHookup::Join() {
    started = true;
    if (!turret) return;
    turret->RegisterSelfToTowerDPS();
    // Joining again leaves a running search alone.
    if (waveState && waveState->Value() == WaveController::WaveState::STARTED && !turret->Targeting())
        turret->StartTargeting();
}
