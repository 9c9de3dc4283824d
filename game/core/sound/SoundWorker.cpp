/*
 * Takes one voice through the cycle from idle to busy and back. Initialize prepares the source,
 * Play marks the worker busy, and StopWhenSilent makes it idle again once the source has stopped
 * playing. Stop starts that routine directly; a sound that does not loop also reaches it through a
 * delayed call. The working flag guards the cycle, and Awake must run first, since it creates the
 * source the other methods use.
 */
#include "game/core/sound/SoundWorker.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace Tolvane::Core {

// A 3 second clip at position 1 gives 2. Pitch is not counted in, so a slowed sound may still be
// playing when this time is up; StopWhenSilent covers that by waiting for silence.
float SoundWorker::TimeLeft() const {
    const Engine::AudioSource* source = audioSource.Get();
    if (!source || !source->Clip()) return 0.0f;
    return source->Clip()->Length() - source->Time();
}

void SoundWorker::Awake() {
    GetRuntime().DontDestroyOnLoad(GetGameObject());
    Engine::AudioSource& source = GetGameObject().AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    if (soundOn && !soundOn->Value()) source.SetMute(true);
    audioSource = source;
}

void SoundWorker::OnEnable() {
    if (availableSet) availableSet->Add(this);
}

void SoundWorker::OnDisable() {
    // The worker may be idle or busy at this point, so it is taken out of both sets.
    if (availableSet) availableSet->Remove(this);
    if (workingSet) workingSet->Remove(this);
}

void SoundWorker::Initialize(const Engine::AudioClip* clip, float volume, float pitch, float spatialBlend, bool loop,
                             glm::vec3 position, bool ignoreListenerPause) {
    if (working) return;
    transform().SetPosition(position);
    Engine::AudioSource& source = *audioSource;
    source.Stop();
    source.SetClip(clip);
    source.SetVolume(volume);
    source.SetPitch(pitch);
    source.SetSpatialBlend(spatialBlend);
    source.SetLoop(loop);
    source.SetIgnoreListenerPause(ignoreListenerPause);
}

void SoundWorker::Play() {
    if (working) return;
    OnPlay();
    audioSource->Play();
    if (!audioSource->Loop()) ScheduleOnStop(TimeLeft());
}

void SoundWorker::OnPlay() {
    if (availableSet) availableSet->Remove(this);
    if (workingSet) workingSet->Add(this);
    working = true;
}

void SoundWorker::OnStop() { StartRoutine(StopWhenSilent()); }

// The first look comes a frame later, so a worker stopped now is not handed out again within the
// same frame.
Engine::Routine SoundWorker::StopWhenSilent() {
    do {
        co_await Engine::NextFrame{};
    } while (audioSource && audioSource->IsPlaying());
    if (workingSet) workingSet->Remove(this);
    // Both flags are cleared before the worker joins the idle set, so whoever finds it there can
    // prepare and play it.
    paused = false;
    working = false;
    if (availableSet) availableSet->Add(this);
}

void SoundWorker::Stop() {
    if (!working) return;
    audioSource->Stop();
    StartRoutine(StopWhenSilent());
}

void SoundWorker::Pause() {
    if (!working || paused) return;
    audioSource->Pause();
    paused = true;
    // Left running, the delayed stop could run out while the sound is held. A loop has none to
    // cancel.
    if (!audioSource->Loop()) CancelScheduledOnStop();
}

void SoundWorker::Unpause() {
    if (!working || !paused) return;
    audioSource->UnPause();
    paused = false;
    // The delay is worked out again from the play position: a 3 second clip held at 1 second gets
    // 2 more.
    if (!audioSource->Loop()) ScheduleOnStop(TimeLeft());
}

void SoundWorker::Mute() { audioSource->SetMute(true); }

void SoundWorker::Unmute() { audioSource->SetMute(false); }

Engine::Routine SoundWorker::OnStopAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    OnStop();
}

void SoundWorker::ScheduleOnStop(float seconds) {
    // Drops the handles of finished routines, so the list does not grow with every sound played.
    std::erase_if(scheduledStops, [&](Engine::RoutineHandle handle) { return !IsRunning(handle); });
    if (const Engine::RoutineHandle handle = StartRoutine(OnStopAfter(seconds))) scheduledStops.push_back(handle);
}

// Like cancelling a delayed call by name: every pending one goes.
void SoundWorker::CancelScheduledOnStop() {
    for (Engine::RoutineHandle& handle : scheduledStops) StopRoutine(handle);
    scheduledStops.clear();
}

}  // namespace Tolvane::Core
