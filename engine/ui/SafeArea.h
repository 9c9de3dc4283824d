#pragma once
// Makes its object's rectangle the screen's safe area: the part of the screen that no notch,
// camera hole, rounded corner or gesture bar takes (Screen::safeInsets). Screens put their
// controls and texts under such a rectangle and their backgrounds beside it, under the whole
// canvas, so that backgrounds run to the screen's edges and nothing a player must read or tap
// hides under the platform's own parts.
//
// While the component is enabled the rectangle's anchors and offsets are ignored; it follows the
// screen at once when the window's size or the insets change (the rectangle is computed, not
// updated once a frame). Its pivot still places its own origin.
//
// Hazard: the safe area is mapped into the parent's space by moving only, so the parents must be
// neither rotated nor scaled (a canvas's child, or a child of a rectangle that fills the canvas).
// Outside a screen-space canvas the rectangle is the whole canvas.

#include "engine/core/Component.h"

namespace Engine {

class SafeArea final : public Component {};

}  // namespace Engine
