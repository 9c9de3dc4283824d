#pragma once
// How a level is seen: the lights and fog, the orbiting camera on a drag, and the screen overlay
// with the day and the button that starts the next wave.

#include "game/enemies/WaveController.h"

#include "engine/core/Runtime.h"

namespace Content {

void BuildLevelView(Engine::Runtime& runtime, WaveController& waves);

}  // namespace Content
