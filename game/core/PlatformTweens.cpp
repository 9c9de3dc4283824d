#include "game/core/PlatformTweens.h"

namespace Tolvane::Core::PlatformTweens {

// The engine's tween library is not in the build yet; these become its calls when it is.
void KillTweensOf(const Engine::Object&) {}
void KillAll(Engine::Runtime&) {}
void Reserve(Engine::Runtime&, int, int) {}

}  // namespace Tolvane::Core::PlatformTweens
