#pragma once
// The persistent host of routines for data assets and static code: created on first use, it
// survives scene loads, so its routines end only when their own steps end.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

class RoutineRunner : public TolvaneBehaviour {
public:
    using Engine::Component::StartRoutine;

    // Starts `routine` on the runner, creating the runner first if there is none.
    static Engine::RoutineHandle StartRoutine(Engine::Runtime& runtime, Engine::Routine routine);
    // The runner, or nullptr before the first StartRoutine.
    static RoutineRunner* Instance(Engine::Runtime& runtime);

private:
    static void Initialize(Engine::Runtime& runtime);
};

}  // namespace Tolvane::Core
