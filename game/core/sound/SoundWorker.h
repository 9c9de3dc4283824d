#pragma once
// One pooled voice of the sound manager: a persistent object with one audio source that plays one
// sound at a time. Idle workers are in `availableSet`, busy ones in `workingSet`.
//
// A sound that does not loop is stopped by a call scheduled in game time for the rest of its clip,
// so while the time scale is 0 the worker stays busy after its clip has ended, until the game
// goes on and the rest has passed. A looping sound is busy until Stop().

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/Variable.h"
#include "game/core/sound/AvailableSoundWorkerSet.h"
#include "game/core/sound/WorkingSoundWorkerSet.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Tolvane::Core {

class SoundWorker : public TolvaneBehaviour {
public:
    // Designer-set; soundOn is read once, when the worker is created: later changes reach the
    // worker through the sound manager's Mute and Unmute.
    BoolVariable* soundOn = nullptr;
    WorkingSoundWorkerSet* workingSet = nullptr;
    AvailableSoundWorkerSet* availableSet = nullptr;

    bool Paused() const { return paused; }
    bool Working() const { return working; }
    // Seconds of the clip still to play (clip length minus play position); 0 without a clip.
    float TimeLeft() const;
    Engine::AudioSource* AudioSource() const { return audioSource.Get(); }

    // Makes the object survive scene loads and gives it its audio source (no automatic start,
    // muted when the sound setting is off).
    void Awake() override;
    // Idle when active; in neither set when inactive.
    void OnEnable() override;
    void OnDisable() override;

    // Prepares the next sound at `position`. Ignored while Working.
    void Initialize(const Engine::AudioClip* clip, float volume, float pitch, float spatialBlend, bool loop,
                    glm::vec3 position, bool ignoreListenerPause);
    // Starts the prepared sound and becomes busy. Ignored while Working.
    void Play();
    // Moves the worker from the idle to the busy set.
    void OnPlay();
    // Waits for the source to fall silent, then becomes idle.
    void OnStop();
    // Stops the sound at once; idle from the next frame. A scheduled stop call is not cancelled.
    void Stop();
    // Holds a busy sound (and its scheduled stop); Unpause goes on and schedules the stop anew.
    void Pause();
    void Unpause();
    void Mute();
    void Unmute();

private:
    Engine::Routine StopWhenSilent();
    Engine::Routine OnStopAfter(float seconds);
    void ScheduleOnStop(float seconds);
    void CancelScheduledOnStop();

    Engine::Ref<Engine::AudioSource> audioSource;
    std::vector<Engine::RoutineHandle> scheduledStops;
    bool paused = false;
    bool working = false;
};

}  // namespace Tolvane::Core
