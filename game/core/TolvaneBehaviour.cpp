/*
 * Shared helpers for components: an optional log line, a transform looked up on first use and then
 * reused, and switching the object on and off.
 */
#include "game/core/TolvaneBehaviour.h"

#include "game/core/PlatformTweens.h"

#include "engine/core/Log.h"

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
    // Tweens go first, so none started for this component is still running once its object is
    // inactive.
    PlatformTweens::KillTweensOf(*this);
    GetGameObject().SetActive(false);
}

}  // namespace Tolvane::Core
