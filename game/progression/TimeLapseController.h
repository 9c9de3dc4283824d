#pragma once
// The passage of time between two waves of a day: the header of the coming time, the fog moving
// to it, and, after the transition, the wave count one on. At the level's start it announces the
// current time.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/VariableReference.h"
#include "game/progression/IInitializable.h"

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace Tolvane::Core {
class SoundEntity;
class SoundManager;
}  // namespace Tolvane::Core
class FogController;
class TimeLapseHeader;
class ZoneManager;

class TimeLapseController final : public Tolvane::Core::TolvaneBehaviour, public IInitializable {
public:
    static constexpr float kOpeningHeaderDelay = 3.0f;  // s of unscaled time after the level starts

    // --- designer values -----------------------------------------------------------------------
    FogController* fogController = nullptr;
    ZoneManager* zoneManager = nullptr;
    Tolvane::Core::FloatReference transitionDuration;  // seconds
    TimeLapseHeader* timeLapseHeader = nullptr;
    const Tolvane::Core::SoundEntity* sound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;
    Engine::Event<> onTimeLapseStarted;
    Engine::Event<> onTimeLapseCompleted;  // the wave count has advanced

    // Before the first frame: Initialize.
    void Start() override;
    // Plays the header of the current time, (WaveLevel - 1) mod 4, 3 s of unscaled time from now.
    void Initialize() override;
    // The time lapse: started event, sound, header and fog of the coming time; after
    // transitionDuration of game time IncrementWaveLevel, then the completed event.
    void Animate();
    // True from Animate until its completed event.
    bool Running() const { return running; }

private:
    Engine::Tween openingHeader;
    bool running = false;
};
