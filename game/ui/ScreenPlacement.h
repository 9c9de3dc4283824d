#pragma once
// Screen points and UI rectangles: where a rectangle's pivot is on the screen, and how to put it
// at a screen point. The engine lays rectangles out by anchors and offsets (not by the transform's
// position), so images that fly between screen points move through these.

#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace ScreenPlacement {

// The pivot of `rect` in screen pixels (bottom-left origin); for a world-space canvas, the x and
// y of its world point.
glm::vec2 ScreenPosition(const Engine::RectTransform& rect);
// Moves `rect` (changing its anchored position only) so that its pivot lies at `screen`.
void PlaceAtScreen(Engine::RectTransform& rect, glm::vec2 screen);

}  // namespace ScreenPlacement
