#pragma once
// Clips made in code for the humanoid figures (engine/render/Figures.h) and for UI panels, and
// the controllers that the game's characters use. Every call returns the same shared clip.
//
// Figures: "Idle", "Walk", "Attack" (loops), "Shoot", "Throw", "Rewind" (getting up) and
// "DeadStandardZombiePose" (a still pose, lying on the back).
// UI: "Bounce" (a quick grow and settle), "Show" (grows in from nothing), "Levitate" (rises 120
// units over 1 s and raises the event "Release" at its end), "HeaderUp" (rises into place from
// below, growing, and stays there).

#include "engine/animation/Animator.h"

#include <string_view>

namespace Engine::FigureClips {

ClipPtr Get(std::string_view name);

// Walk by default; "Attack" and "Walk" triggers switch between the two loops.
std::shared_ptr<const AnimatorController> ZombieController();
// Idle; "Shoot", "Throw" and "Rewind" play once and return to Idle.
std::shared_ptr<const AnimatorController> SoldierController();
// A UI panel: "Idle" with "Bounce", "Show", "Levitate" and "HeaderUp" triggers.
std::shared_ptr<const AnimatorController> PanelController();

}  // namespace Engine::FigureClips
