#pragma once
// The looping sound of the zombie crowd, started and stopped by the level's wiring. Sound workers
// outlive the scene, so a listener that is disabled or leaves with its scene stops its loop.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundWorker.h"

class CrowdSoundListener : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer-set.
    const Tolvane::Core::SoundEntity* sound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;

    // Starts the sound (nothing while the game is paused) and keeps its worker.
    void StartSound();
    // Stops the kept worker, if any, and forgets it.
    void StopSound();
    // StopSound: the loop would otherwise play on, with no one left to stop it.
    void OnDisable() override;

    // The worker of the current sound, or nullptr.
    Tolvane::Core::SoundWorker* Worker() const { return worker.Get(); }

private:
    Engine::Ref<Tolvane::Core::SoundWorker> worker;
};
