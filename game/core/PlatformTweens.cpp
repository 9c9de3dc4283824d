#include "game/core/PlatformTweens.h"

#include "engine/tween/TweenSystem.h"

namespace Tolvane::Core::PlatformTweens {

void KillTweensOf(const Engine::Object& target) {
    if (!target.HasRuntime()) return;
    // No library yet means no tweens to kill; asking for it here would create one.
    if (auto* tweens = target.GetRuntime().GetSystem<Engine::TweenSystem>()) tweens->Kill(target, false);
}

void KillAll(Engine::Runtime& runtime) {
    if (auto* tweens = runtime.GetSystem<Engine::TweenSystem>()) tweens->KillAll(false);
}

void Reserve(Engine::Runtime& runtime, int tweens, int /*sequences*/) {
    // The engine's library has no sequences (chains are built with completion hooks), so only
    // the tweens need room. Reserving at boot also adds the library to the runtime early.
    Engine::TweenSystem::Of(runtime).Reserve(tweens);
}

}  // namespace Tolvane::Core::PlatformTweens
