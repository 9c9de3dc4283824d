#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace Tolvane::Core {

void TolvaneBehaviour::Log(std::string_view message, bool printOnConsole) const {
    if (printOnConsole) Engine::Log::Info(*this, message);
}

Engine::Transform& TolvaneBehaviour::transform() {
    if (!_transform) _transform = GetTransform();
    return *_transform;
}

void TolvaneBehaviour::Activate() { GetGameObject().SetActive(true); }

void TolvaneBehaviour::Deactivate() {
    KillPlatformTweensOf(*this);
    GetGameObject().SetActive(false);
}

void KillPlatformTweensOf(const Engine::Object& target) {
    if (!target.HasRuntime()) return;
    // No library yet means no tweens to kill; asking for it here would create one.
    if (auto* tweens = target.GetRuntime().GetSystem<Engine::TweenSystem>()) tweens->Kill(target, false);
}

}  // namespace Tolvane::Core
