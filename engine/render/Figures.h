#pragma once
// Figures for soldiers, zombies and the commander: a humanoid is a tree of joints (pivot objects,
// so that animation clips turn limbs about shoulders and hips) holding mesh renderers:
//
//   <root>/Hips/Body            torso and head, one renderer with two materials: 0 skin, 1 clothes
//   <root>/Hips/LeftArm, RightArm, LeftLeg, RightLeg   joints; each holds a "Mesh" child
//
// The figure stands on its root's origin, facing +Z, about 1.8 units tall at scale 1. It is built
// from primitives, or from a Model whose parts are named Body, LeftArm, RightArm, LeftLeg and
// RightLeg, each with its pivot at its joint: the joints stand where the model's parts do, and
// the model's other nodes (a gun, its muzzle) ride on the part they hang from.

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

#include <map>
#include <string>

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
    MeshRenderer* body = nullptr;  // materials: 0 skin, 1 clothes (a model's: its own)
    // A model's further nodes by name (its gun, its muzzle), on the joints they ride on.
    std::map<std::string, Transform*, std::less<>> attached;

    // The attached node `name`; nullptr when the model has none.
    Transform* Attached(std::string_view name) const;
};

// The hips' height above the root: the figure clips move the hips about it.
inline constexpr float kHipsHeight = 0.9f;

// Builds a humanoid under `root` (which keeps its own transform).
Humanoid BuildHumanoid(GameObject& root, const HumanoidLook& look = {});
// Builds a humanoid of `model`'s parts under `root`; throws std::invalid_argument, naming the part,
// when the model lacks one of the five.
Humanoid BuildHumanoid(GameObject& root, const Model& model);

// The index of the material called `name` on `renderer`; -1 when it has none.
int MaterialIndex(const MeshRenderer& renderer, std::string_view name);

// A game object with a mesh renderer of `mesh` in `color`, under `parent` (or at the top level).
MeshRenderer& AddShape(Runtime& runtime, std::string_view name, const MeshPtr& mesh, Color color,
                       Transform* parent = nullptr, glm::vec3 localPosition = glm::vec3{0.0f},
                       glm::vec3 localScale = glm::vec3{1.0f});

}  // namespace Engine::Figures
