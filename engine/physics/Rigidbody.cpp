/*
 * Passes a component's settings, velocities and pushes on to the body named by `id` in the physics
 * world, reached through the runtime's PhysicsSystem. While `id` is null, mass, kinematic and
 * gravity settings are still kept in the component's fields, but velocities read as zero and
 * velocity writes and pushes are dropped, not queued. Enabling and disabling register and
 * unregister the component with that system.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"

#include <cmath>

namespace Engine {
namespace {

// One NaN or infinite component rejects the whole vector, so callers drop it here before the world
// can throw on a NaN.
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::SetMass(float value) {
    // NaN <= 0 is false, so the sign test alone would let NaN through.
    if (!std::isfinite(value) || value <= 0.0f) {
        Log::Error(*this, "Rigidbody: mass must be greater than 0");
        return;
    }
    mass = value;
    if (!id.IsNull()) PhysicsSystem::Of(GetRuntime()).World().SetBodyMass(id, value);
}

void Rigidbody::SetIsKinematic(bool value) {
    isKinematic = value;
    if (!id.IsNull()) PhysicsSystem::Of(GetRuntime()).World().SetBodyKinematic(id, value);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (!id.IsNull()) PhysicsSystem::Of(GetRuntime()).World().SetBodyUseGravity(id, value);
}

glm::vec3 Rigidbody::Velocity() const {
    return id.IsNull() ? glm::vec3(0.0f) : PhysicsSystem::Of(GetRuntime()).World().BodyVelocity(id);
}

void Rigidbody::SetVelocity(glm::vec3 value) {
    if (id.IsNull() || !Finite(value)) return;
    PhysicsSystem::Of(GetRuntime()).World().SetBodyVelocity(id, value);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return id.IsNull() ? glm::vec3(0.0f) : PhysicsSystem::Of(GetRuntime()).World().BodyAngularVelocity(id);
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    if (id.IsNull() || !Finite(value)) return;
    PhysicsSystem::Of(GetRuntime()).World().SetBodyAngularVelocity(id, value);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (id.IsNull() || !Finite(force)) return;
    PhysicsWorld& world = PhysicsSystem::Of(GetRuntime()).World();
    const float step = GetRuntime().GetTime().FixedDeltaTime();
    switch (mode) {
    // The push acts at once, so a lasting force must be added again for each fixed step. With mass
    // 2, force 10 and step 0.02 the impulse is 0.2 and the velocity changes by 0.1; as an
    // Acceleration it changes by 0.2 at any mass.
    case ForceMode::Force: world.AddImpulse(id, force * step); break;
    case ForceMode::Acceleration: world.AddVelocityChange(id, force * step); break;
    case ForceMode::Impulse: world.AddImpulse(id, force); break;
    case ForceMode::VelocityChange: world.AddVelocityChange(id, force); break;
    }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (id.IsNull() || !Finite(torque)) return;
    PhysicsWorld& world = PhysicsSystem::Of(GetRuntime()).World();
    const float step = GetRuntime().GetTime().FixedDeltaTime();
    switch (mode) {
    // Force and Impulse turn the body through its inverse inertia; the other two modes bypass it.
    case ForceMode::Force: world.AddAngularImpulse(id, torque * step); break;
    case ForceMode::Acceleration: world.AddAngularVelocityChange(id, torque * step); break;
    case ForceMode::Impulse: world.AddAngularImpulse(id, torque); break;
    case ForceMode::VelocityChange: world.AddAngularVelocityChange(id, torque); break;
    }
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    // A radius of 0 passes, since the world takes it as unlimited reach without falloff.
    if (id.IsNull() || !std::isfinite(force) || !Finite(position) || !std::isfinite(radius) || radius < 0.0f ||
        !std::isfinite(upwardsModifier)) {
        return;
    }
    const float step = GetRuntime().GetTime().FixedDeltaTime();
    // The world deals in impulses; the modes without mass hand it one that the mass cancels.
    float impulse = force;
    switch (mode) {
    case ForceMode::Force: impulse = force * step; break;
    // With force 10, step 0.02 and mass 4 the impulse is 0.8, which the world divides by 4 to give
    // 0.2 before falloff. This cancels only while the field equals the body's mass, so SetMass
    // writes both.
    case ForceMode::Acceleration: impulse = force * step * mass; break;
    case ForceMode::Impulse: break;
    case ForceMode::VelocityChange: impulse = force * mass; break;
    }
    PhysicsSystem::Of(GetRuntime()).World().AddExplosionImpulse(id, impulse, position, radius, upwardsModifier);
}

void Rigidbody::OnEnable() { PhysicsSystem::Of(GetRuntime()).Register(*this); }

void Rigidbody::OnDisable() { PhysicsSystem::Of(GetRuntime()).Unregister(*this); }

}  // namespace Engine
