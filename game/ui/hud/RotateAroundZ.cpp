/*
 * Scales the speed by the frame time: 15 at 0.02 s turns 0.3 degrees.
 */
#include "game/ui/hud/RotateAroundZ.h"

#include "engine/core/Runtime.h"

void RotateAroundZ::Update() { transform().Rotate(glm::vec3{0.0f, 0.0f, rotateSpeed * GetRuntime().GetTime().DeltaTime()}); }
