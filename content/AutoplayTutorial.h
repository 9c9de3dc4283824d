#pragma once
// What the built-in player does with a tutorial step: while a step holds the game (its hint shown,
// the game paused, one control lifted above the darkened layer) it taps the lifted control, as a
// new player follows the hint.

#include "engine/core/Runtime.h"

namespace Engine {
class Button;
}

namespace Content {

// The button a tutorial step lifts while one is showing, else null. Whether a tap reaches it is
// the finger's to find out.
Engine::Button* TutorialControl(Engine::Runtime& runtime);

}  // namespace Content
