#include "game/core/sound/CrowdSoundListener.h"

void CrowdSoundListener::StartSound() {
    if (!soundManager) return;
    worker = soundManager->PlaySound(sound, false);
}

// Forgetting the worker matters: once idle it goes on to play other sounds, which a second
// StopSound would otherwise cut off.
void CrowdSoundListener::StopSound() {
    if (!worker) return;
    worker->Stop();
    worker = nullptr;
}

void CrowdSoundListener::OnDisable() { StopSound(); }
