#pragma once
// A rigid body: makes its object, and the colliders on it and its children, move under physics.
// A kinematic body is moved only by its transform and pushes dynamic bodies; a dynamic one falls,
// is pushed, and writes its pose back to the transform after every fixed step.
//
// The body exists while the component is enabled on an active object; forces given while it does
// not are ignored. Mass, kinematic and gravity switches may be set at any time.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {

// How a force is taken: over the next fixed step (Force, Acceleration) or at once (Impulse,
// VelocityChange); with the mass (Force, Impulse) or without it (Acceleration, VelocityChange).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
public:
    float Mass() const { return mass; }
    // kg, > 0; other values are refused with an error line.
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);

    // m/s and rad/s about the world axes; zero while the body does not exist.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 value);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 value);

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` (lifted by `upwardsModifier`), full at the centre and falling off
    // to nothing at `radius` (0: everywhere in full).
    void AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The body's handle in the physics world while it exists, else a null handle.
    BodyId Id() const { return id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    BodyId id{};
    uint64_t signature = 0;
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int syncedLayer = 0;
};

}  // namespace Engine
