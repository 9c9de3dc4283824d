#pragma once
// Plays described sounds through a pool of sound workers that grows by doubling (1, 2, 4, 8 ...)
// whenever every worker is busy. Workers live for the whole process and are never destroyed.
//
// While the game is PAUSED no sound starts, unless the call asks to ignore the listener pause
// (it is heard during the pause) or to be paused at once (it waits for an Unpause).
//
// The sound setting (soundOn) is the player's: while the manager is enabled, every change of it
// mutes or unmutes every worker at once, busy or idle, and is kept in the settings store, from
// which the next boot takes it again.

#include "game/core/boot/GameStateVariable.h"
#include "game/core/data/Variable.h"
#include "game/core/sound/AvailableSoundWorkerSet.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundWorker.h"
#include "game/core/sound/WorkingSoundWorkerSet.h"

#include "engine/assets/Asset.h"
#include "engine/core/ObjectTemplate.h"

#include <glm/vec3.hpp>

namespace Tolvane::Core {

class SoundManager final : public Engine::Asset {
public:
    // Designer-set.
    GameStateVariable* gameState = nullptr;
    BoolVariable* soundOn = nullptr;
    // One active scene object carrying a SoundWorker wired to the two sets.
    const Engine::ObjectTemplate* soundWorkerTemplate = nullptr;
    WorkingSoundWorkerSet* workingWorkerSet = nullptr;
    AvailableSoundWorkerSet* availableWorkerSet = nullptr;

    // Sets soundOn to the player's stored choice: on, unless switched off in an earlier run.
    // Called at every boot.
    void Initialize();
    // Follows soundOn from now on (see above); stops following when disabled.
    void OnEnable() override;
    void OnDisable() override;

    // Plays `entity` at `position` (world units). Returns the worker playing it, or nullptr with
    // no entity, or while PAUSED with both flags false. With `pauseOnStartIfGamePaused` while
    // PAUSED (and not ignoring the listener pause), the sound starts paused.
    SoundWorker* PlaySound(const SoundEntity* entity, glm::vec3 position, bool ignoreListenerPause,
                           bool pauseOnStartIfGamePaused);
    // At the world origin, not paused on start.
    SoundWorker* PlaySound(const SoundEntity* entity, bool ignoreListenerPause);
    void PlaySoundOneShot(const SoundEntity* entity);
    void PlaySoundOneShotIgnorePause(const SoundEntity* entity);
    // Stops every busy worker.
    void StopWorkers();

    // Busy plus idle workers.
    int WorkerCount() const;

private:
    SoundWorker* GetAvailableWorker();
    void DoubleWorkers();
    void InstantiateWorker();
    bool Paused() const;
    void OnSoundOnChanged(bool previous, bool on);
};

}  // namespace Tolvane::Core
