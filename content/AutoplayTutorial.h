#pragma once
// What the built-in player does with a tutorial step: while a step holds the game (its hint shown,
// the game paused, one control lifted above the darkened layer) it presses the lifted control, as
// a new player would follow the hint.

#include "engine/core/Runtime.h"

#include <functional>
#include <string>

namespace Content {

// Presses the control a tutorial step lifts, if a step is showing and the control can be pressed.
// Says what it pressed through `print` (one line; none: silent). True when it pressed.
bool PressTutorialControl(Engine::Runtime& runtime, const std::function<void(const std::string&)>& print = {});

}  // namespace Content
