#pragma once
// Carries out the revive animation's timing: raises onRewindStarted, and onRewindEnded once
// rewindDuration seconds of game time have passed (a delayed call of the game's own tweens).
// Reached through designer wiring of the lose screen's revive.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/Variable.h"

#include "engine/core/Event.h"

class RewindController final : public Tolvane::Core::TolvaneBehaviour {
public:
    void Rewind();

    // Designer values, set by content.
    Engine::Event<> onRewindStarted;
    Engine::Event<> onRewindEnded;
    Tolvane::Core::FloatVariable* rewindDuration = nullptr;  // seconds; none counts as 0
};
