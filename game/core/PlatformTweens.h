#pragma once
// The game's few direct calls into the engine's tween library (UI and transform animations).

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Tolvane::Core::PlatformTweens {

// Kills, without completing them, the tweens whose target is `target`.
void KillTweensOf(const Engine::Object& target);
// Kills every tween without completing it.
void KillAll(Engine::Runtime& runtime);
// Reserves room for this many tweens and sequences, so that play does not allocate.
void Reserve(Engine::Runtime& runtime, int tweens, int sequences);

}  // namespace Tolvane::Core::PlatformTweens
