#include "game/core/TolvaneBehaviour.h"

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
    KillPlatformTweensOf(*this);
    GetGameObject().SetActive(false);
}

void KillPlatformTweensOf(const Engine::Object&) {
    // The engine tween library is not part of the build yet.
}

}  // namespace Tolvane::Core
