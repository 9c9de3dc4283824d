#pragma once
// A shooter standing on the tower. It comes from its level's pool, belongs to its level's set
// while active, counts in the damage-per-second estimate while spawned, and starts targeting at
// once when spawned during a running wave. It turns about the vertical axis only. When the tower
// falls it can drop as a ragdoll and be rewound into place by the revive.

#include "game/core/data/Variable.h"
#include "game/core/pool/IPooledObject.h"
#include "game/defence/Shooter.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec3.hpp>

#include <vector>

class SoldierSet;

class Soldier : public Shooter, public Tolvane::Core::IPooledObject {
public:
    static constexpr float kRewindGravity = -9.81f;

    // Collects the ragdoll's rigid bodies.
    void Awake() override;
    // Joins its level's set.
    void OnEnable() override;
    // Leaves it.
    void OnDisable() override;

    // Moves the soldier to `position` (world).
    void SetPosition(glm::vec3 position);

    // Pool contract: activates, registers its damage per second, starts targeting if a wave runs.
    void OnObjectSpawn() override;
    // Stops targeting, drops the target, deactivates, unregisters, goes back to the pool.
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

    // The "Shoot" trigger, then the shot.
    void Shoot() override;
    // Turns about the vertical axis towards `point` by frame time x 3 x speed-up of the way.
    void Face(glm::vec3 point) override;

    // Falls: stops targeting, drops the target, becomes a ragdoll. Designer-wired.
    virtual void Die();
    // Disables the animator and lets the ragdoll fall with an outward impulse; nothing without
    // a ragdoll.
    void ActivateRagdoll();
    // Brings a fallen soldier back along an arc to its own place and rotation in rewindDuration
    // seconds. Designer-wired.
    void Rewind();

    // Designer values, set by content.
    SoldierSet* soldierSet = nullptr;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> ragdollTransform;  // optional
    Engine::Ref<Engine::Transform> hipsTransform;
    Tolvane::Core::FloatVariable* rewindDuration = nullptr;  // seconds; none counts as 0

private:
    void SetRagdollKinematic(bool kinematic);

    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
};
