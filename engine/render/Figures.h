#pragma once
// Simple figures composed of primitives, for soldiers, zombies and the commander until modelled
// ones exist. A humanoid is a tree of joints (pivot objects, so that animation clips turn limbs
// about shoulders and hips) holding mesh renderers:
//
//   <root>/Hips/Body            torso and head, one renderer with two materials: 0 skin, 1 clothes
//   <root>/Hips/LeftArm, RightArm, LeftLeg, RightLeg   joints; each holds a "Mesh" child
//
// The figure stands on its root's origin, facing +Z, about 1.8 units tall at scale 1.

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace Engine::Figures {

struct HumanoidLook {
    Color skin{0.93f, 0.76f, 0.62f, 1.0f};
    Color clothes{0.25f, 0.35f, 0.65f, 1.0f};
    Color legs{0.2f, 0.2f, 0.25f, 1.0f};
};

struct Humanoid {
    GameObject* root = nullptr;
    Transform* hips = nullptr;
    Transform* leftArm = nullptr;
    Transform* rightArm = nullptr;
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    MeshRenderer* body = nullptr;  // materials: 0 skin, 1 clothes
};

// Builds a humanoid under `root` (which keeps its own transform).
Humanoid BuildHumanoid(GameObject& root, const HumanoidLook& look = {});

// A game object with a mesh renderer of `mesh` in `color`, under `parent` (or at the top level).
MeshRenderer& AddShape(Runtime& runtime, std::string_view name, const MeshPtr& mesh, Color color,
                       Transform* parent = nullptr, glm::vec3 localPosition = glm::vec3{0.0f},
                       glm::vec3 localScale = glm::vec3{1.0f});

}  // namespace Engine::Figures
