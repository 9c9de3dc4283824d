#pragma once
// A battlefield to look at until the battle is built: the ground, the tower, a few figures, the
// lights and fog, the orbiting camera on a drag, and a small screen overlay with a button.

#include "engine/core/Runtime.h"

namespace Content {

void BuildDemoBattlefield(Engine::Runtime& runtime);

}  // namespace Content
