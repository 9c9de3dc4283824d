/*
 * Takes an idle worker for each sound, prepares it and starts it, and makes more workers when none
 * is idle. The manager only reads the two worker sets: a worker moves itself between them when it
 * is enabled, starts to play or has fallen silent. Those sets are also the manager's only record
 * of its workers, so counting, stopping and muting reach just the workers listed there.
 */
#include "game/core/sound/SoundManager.h"

#include "game/core/save/SettingsKeys.h"
#include "game/core/save/StoredSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace Tolvane::Core {

void SoundManager::Initialize() {
    if (!soundOn) {
        Engine::Log::Error(*this, "The sound manager has no sound setting to switch on");
        return;
    }
    soundOn->SetValue(StoredSwitch::Read(GetRuntime().Settings(), SettingsKeys::SoundOn));
}

void SoundManager::OnEnable() {
    if (soundOn) soundOn->OnValueChanged.Add(*this, &SoundManager::OnSoundOnChanged);
}

void SoundManager::OnDisable() {
    if (soundOn) soundOn->OnValueChanged.Remove(*this, &SoundManager::OnSoundOnChanged);
}

// Workers read the setting only when they are made, so the ones already made, playing or not,
// are told here.
void SoundManager::OnSoundOnChanged(bool, bool on) {
    StoredSwitch::Write(GetRuntime().Settings(), SettingsKeys::SoundOn, on);
    // Busy and idle workers are gathered in one local list, so the loop does not walk the sets
    // themselves.
    std::vector<Engine::Ref<SoundWorker>> workers;
    if (workingWorkerSet) workers = workingWorkerSet->Items;
    if (availableWorkerSet) workers.insert(workers.end(), availableWorkerSet->Items.begin(), availableWorkerSet->Items.end());
    for (const Engine::Ref<SoundWorker>& worker : workers) {
        if (!worker) continue;
        if (on)
            worker->Unmute();
        else
            worker->Mute();
    }
}

// Without a game state variable the game counts as not paused.
bool SoundManager::Paused() const { return gameState && gameState->Value() == GameState::PAUSED; }

SoundWorker* SoundManager::PlaySound(const SoundEntity* entity, glm::vec3 position, bool ignoreListenerPause,
                                     bool pauseOnStartIfGamePaused) {
    if (!entity) return nullptr;
    // Refused before a worker is fetched, so a sound that will not start cannot make the pool
    // grow.
    if (Paused() && !ignoreListenerPause && !pauseOnStartIfGamePaused) return nullptr;
    SoundWorker* worker = GetAvailableWorker();
    if (!worker) return nullptr;
    const float pitch = GetRuntime().GetRandom().Range(entity->PitchRangeMin(), entity->PitchRangeMax());
    // Must come before Play: a worker that is already working ignores Initialize.
    worker->Initialize(entity->Clip(), entity->Volume(), pitch, entity->SpatialBlend(), entity->Loop(), position,
                       ignoreListenerPause);
    worker->Play();
    // Must come after Play, because a worker that is not working ignores Pause. It also cancels
    // the stop that Play has just scheduled for a sound that does not loop.
    if (Paused() && !ignoreListenerPause && pauseOnStartIfGamePaused) worker->Pause();
    return worker;
}

SoundWorker* SoundManager::PlaySound(const SoundEntity* entity, bool ignoreListenerPause) {
    return PlaySound(entity, glm::vec3{0.0f}, ignoreListenerPause, false);
}

void SoundManager::PlaySoundOneShot(const SoundEntity* entity) { PlaySound(entity, glm::vec3{0.0f}, false, false); }

void SoundManager::PlaySoundOneShotIgnorePause(const SoundEntity* entity) {
    PlaySound(entity, glm::vec3{0.0f}, true, false);
}

void SoundManager::StopWorkers() {
    if (!workingWorkerSet) return;
    // A stopped worker leaves the busy set only on a later frame, but walk a copy all the same.
    const std::vector<Engine::Ref<SoundWorker>> busy = workingWorkerSet->Items;
    for (const Engine::Ref<SoundWorker>& worker : busy)
        if (worker) worker->Stop();
}

int SoundManager::WorkerCount() const {
    const size_t busy = workingWorkerSet ? workingWorkerSet->Items.size() : 0;
    const size_t idle = availableWorkerSet ? availableWorkerSet->Items.size() : 0;
    return static_cast<int>(busy + idle);
}

SoundWorker* SoundManager::GetAvailableWorker() {
    if (!availableWorkerSet) {
        Engine::Log::Error(*this, "The sound manager has no set of idle workers");
        return nullptr;
    }
    // New workers enter the idle set through their own OnEnable, so the set is looked at again
    // afterwards; if it is still empty, none could be made.
    if (availableWorkerSet->Items.empty()) DoubleWorkers();
    if (availableWorkerSet->Items.empty()) {
        Engine::Log::Error(*this, "No sound worker could be made: the worker template must be active and carry a "
                                  "SoundWorker wired to the sets");
        return nullptr;
    }
    // The worker stays in the idle set for now; its Play takes it out.
    return availableWorkerSet->Items.front().Get();
}

void SoundManager::DoubleWorkers() {
    // Counted once before the loop, since each new worker raises WorkerCount. With 4 workers
    // exactly 4 more are made, and with none the pool starts with 1.
    const int count = WorkerCount();
    for (int i = 0; i < (count == 0 ? 1 : count); ++i) InstantiateWorker();
}

void SoundManager::InstantiateWorker() {
    if (!soundWorkerTemplate) {
        Engine::Log::Error(*this, "The sound manager has no worker template");
        return;
    }
    GetRuntime().Instantiate(*soundWorkerTemplate);
}

}  // namespace Tolvane::Core
