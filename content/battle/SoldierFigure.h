#pragma once
// The figure of a soldier or the commander, built so that it can fall as a ragdoll when the tower
// falls and be rewound into place by a revive: under the shooter's own object a "Ragdoll" object
// carries the humanoid and its animator (whose clips address "Hips" from there), and the hips carry
// the one kinematic body and collider of the ragdoll. The shooter's object itself never moves with
// the fall, so the rewind knows where to bring the figure back to.
//
//     const SoldierFigure figure = BuildSoldierFigure(root, *models.soldiers[level]);
//     soldier.animator = figure.animator;
//     soldier.ragdollTransform = figure.ragdoll;
//     soldier.hipsTransform = figure.humanoid.hips;

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Figures.h"

namespace Content {

struct SoldierFigure {
    Engine::Transform* ragdoll = nullptr;
    Engine::Figures::Humanoid humanoid;
    Engine::Animator* animator = nullptr;
};

// Builds the figure under `root`: of primitives in `look`, or of a modelled figure's parts.
SoldierFigure BuildSoldierFigure(Engine::GameObject& root, const Engine::Figures::HumanoidLook& look);
SoldierFigure BuildSoldierFigure(Engine::GameObject& root, const Engine::Model& model);

}  // namespace Content
