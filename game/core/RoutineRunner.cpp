/*
 * Keeps one routine host per runtime and starts routines on it. The reference lives in the
 * runtime's global state, and every start goes through Instance, which tells whether Initialize
 * still has to build the object.
 */
#include "game/core/RoutineRunner.h"

namespace Tolvane::Core {
namespace {
struct RoutineRunnerState {
    Engine::Ref<RoutineRunner> instance;
};
}  // namespace

RoutineRunner* RoutineRunner::Instance(Engine::Runtime& runtime) {
    return runtime.Global<RoutineRunnerState>().instance.Get();
}

Engine::RoutineHandle RoutineRunner::StartRoutine(Engine::Runtime& runtime, Engine::Routine routine) {
    if (!Instance(runtime)) Initialize(runtime);
    // With one argument this picks the component's inherited StartRoutine, not this static one, so
    // it does not recurse.
    return Instance(runtime)->StartRoutine(std::move(routine));
}

void RoutineRunner::Initialize(Engine::Runtime& runtime) {
    Engine::GameObject& object = runtime.CreateGameObject("RoutineRunner");
    auto& runner = object.AddComponent<RoutineRunner>();
    runtime.Global<RoutineRunnerState>().instance = runner;
    runtime.DontDestroyOnLoad(object);
}

}  // namespace Tolvane::Core
