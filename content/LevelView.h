#pragma once
// How a level is seen: the lights and fog, and the orbiting camera on a drag. The day's flow
// brings the screen's controls.

#include "engine/core/Runtime.h"

namespace Content {

void BuildLevelView(Engine::Runtime& runtime);

}  // namespace Content
