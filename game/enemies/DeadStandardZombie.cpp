/*
 * Takes a pooled body through one use: Awake collects the rigid bodies, Initialize places them,
 * Animate poses and flings them, and a delayed call ends in Release. Initialize has to come before
 * Animate, because the fling direction is computed from where the bodies stand.
 */
#include "game/enemies/DeadStandardZombie.h"

#include "game/enemies/ZombieLevelData.h"

#include "engine/animation/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"

#include <glm/geometric.hpp>

void DeadStandardZombie::Awake() {
    std::vector<Engine::Rigidbody*> found;
    GetGameObject().GetComponentsInChildren<Engine::Rigidbody>(found, true);
    rigidbodies.assign(found.begin(), found.end());
}

void DeadStandardZombie::Initialize(const ZombieLevelData& data, const Engine::Transform& zombie) {
    Log("Initialize", false);
    transform().SetLocalScale(glm::vec3(data.Scale));
    transform().SetPositionAndRotation(zombie.Position(), zombie.Rotation());
}

void DeadStandardZombie::Animate() {
    Log("Animate", false);
    if (animation) animation->Play("DeadStandardZombiePose");
    auto& random = GetRuntime().GetRandom();
    for (const auto& ref : rigidbodies) {
        Engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        const glm::vec3 position = body->GetTransform().Position();
        // Outward is measured from the world origin, not from the body's own centre. A part lying
        // at the origin gets only the upward push, which avoids dividing by a length near zero.
        const float length = glm::length(position);
        const glm::vec3 outward = length > 1e-5f ? position / length : glm::vec3(0.0f);
        const float out = random.Range(0.2f, 0.8f);
        const float up = random.Range(0.5f, 1.0f);
        body->AddForce(kFlingSpeed * (outward * out + glm::vec3(0.0f, 1.0f, 0.0f) * up), Engine::ForceMode::VelocityChange);
    }
    // Tied to the body: a body destroyed with its scene is simply dropped.
    Engine::TweenSystem::Of(GetRuntime())
        .DelayedCall(kReleaseDelay, [this] { Release(); }, true)
        .SetTarget(*this);
}

void DeadStandardZombie::Release() {
    Log("Release", false);
    // Deactivated before the event, so a handler of OnRelease finds the object already inactive.
    Deactivate();
    OnRelease.Raise();
}
