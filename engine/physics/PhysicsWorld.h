#pragma once
// The physics world: colliders, rigid bodies, queries and trigger tracking, one per runtime.
//
// Rules of the world:
// - Colliders and bodies are named by generation handles. Every call taking a handle accepts a
//   stale one and then does nothing (setters return false, getters a neutral value), because an
//   object may well be gone by the time a late caller asks about it. A malformed argument (a
//   layer outside 0 to 31, a negative size, a NaN) is a programming error and throws
//   std::invalid_argument.
// - A collider stands on its own or is attached to one body. A body's solid colliders make up its
//   shape; its centre of mass is the body's origin. Trigger colliders never push anything.
// - Solid contacts and trigger reports follow the layer collision matrix. A trigger reports a
//   collider only when at least one of the two is attached to a body (kinematic or not): two
//   colliders standing on their own never report each other. Colliders of one body never report
//   each other.
// - Time only moves in Step. Step(dt) with dt <= 0 (a time scale of 0) changes nothing.
// - Queries fill buffers the caller owns and return a count; after warming up they allocate
//   nothing. Transforms set between steps are seen by the very next query.
// - Budget: with 1000 colliders moving every frame, a frame's steps, trigger tracking and 200 ray
//   casts take under a millisecond on one desktop core (bench/PhysicsNavFrame.cpp).

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <span>

namespace Engine {

class PhysicsWorld {
public:
    // The longest ray the world casts; longer maximum distances are cut to it.
    static constexpr float kMaxRayDistance = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- World settings ---

    // Acceleration of every body that uses gravity, m/s². Default (0, -9.81, 0).
    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    // Replaces the layer collision matrix; pairs it no longer allows stop touching at once (their
    // trigger exits arrive with the next step).
    void SetCollisionMatrix(const LayerCollisionMatrix& matrix);
    const LayerCollisionMatrix& CollisionMatrix() const;
    // Sets one entry of the matrix, both ways.
    void SetLayersCollide(int a, int b, bool collide);

    // --- Colliders ---

    // Adds a collider. Throws std::invalid_argument for a bad shape or layer, or a stale body.
    ColliderId CreateCollider(const ColliderDef& def);
    // Removes a collider; the trigger contacts it had end with exit events.
    void DestroyCollider(ColliderId collider);
    bool ColliderExists(ColliderId collider) const;

    // A disabled collider is invisible to contacts, queries and triggers. Disabling one inside a
    // trigger ends that contact at once, with an exit event.
    bool SetColliderEnabled(ColliderId collider, bool enabled);
    bool IsColliderEnabled(ColliderId collider) const;
    // Turning a collider into a trigger or back ends its trigger contacts; the next step
    // finds them again under the new kind.
    bool SetColliderTrigger(ColliderId collider, bool isTrigger);
    bool IsColliderTrigger(ColliderId collider) const;
    bool SetColliderLayer(ColliderId collider, int layer);
    int ColliderLayer(ColliderId collider) const;
    bool SetColliderShape(ColliderId collider, const ColliderShape& shape);

    // Places the collider: in the world for a collider of its own, relative to its body when it
    // is attached to one.
    bool SetColliderPose(ColliderId collider, glm::vec3 position, glm::quat rotation);
    // Where the collider is in the world now.
    BodyPose ColliderWorldPose(ColliderId collider) const;

    // Attaches a collider to a body at a pose relative to the body; it then moves with the body
    // and, if solid, becomes part of the body's shape.
    bool AttachCollider(ColliderId collider, BodyId body, glm::vec3 localPosition, glm::quat localRotation);
    // Makes an attached collider one of its own again, staying where it is.
    bool DetachCollider(ColliderId collider);
    // The body the collider is attached to, or a null handle.
    BodyId ColliderBody(ColliderId collider) const;

    // --- Rigid bodies ---

    // Adds a rigid body. Throws std::invalid_argument for a bad mass, damping or layer.
    BodyId CreateBody(const BodyDef& def);
    // Removes a body; its colliders stay in the world on their own, where they are.
    void DestroyBody(BodyId body);
    bool BodyExists(BodyId body) const;

    // A disabled body leaves the simulation with its colliders, which end their trigger contacts.
    bool SetBodyEnabled(BodyId body, bool enabled);
    bool IsBodyEnabled(BodyId body) const;
    // A kinematic body stops at once and then only moves by SetBodyPose; turning dynamic again, it
    // starts at rest and falls if it uses gravity.
    bool SetBodyKinematic(BodyId body, bool isKinematic);
    bool IsBodyKinematic(BodyId body) const;
    bool SetBodyUseGravity(BodyId body, bool useGravity);
    bool BodyUsesGravity(BodyId body) const;
    // Mass in kg, > 0 (throws otherwise).
    bool SetBodyMass(BodyId body, float mass);
    float BodyMass(BodyId body) const;
    bool SetBodyLayer(BodyId body, int layer);

    // Moves a body to a pose. A dynamic body is teleported and keeps its velocity; a kinematic
    // body sweeps there during the next step, pushing dynamic bodies on the way.
    bool SetBodyPose(BodyId body, glm::vec3 position, glm::quat rotation);
    BodyPose GetBodyPose(BodyId body) const;

    // Velocity in m/s and angular velocity in rad/s about each world axis (a positive turn about
    // +Y takes +Z towards +X). Kinematic bodies report the motion of their last step.
    bool SetBodyVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 BodyVelocity(BodyId body) const;
    bool SetBodyAngularVelocity(BodyId body, glm::vec3 angularVelocity);
    glm::vec3 BodyAngularVelocity(BodyId body) const;

    // Instantaneous changes that ignore the mass. Kinematic bodies ignore them.
    bool AddVelocityChange(BodyId body, glm::vec3 deltaVelocity);
    bool AddAngularVelocityChange(BodyId body, glm::vec3 deltaAngularVelocity);
    // An impulse in N·s at the centre of mass: the velocity changes by impulse / mass.
    bool AddImpulse(BodyId body, glm::vec3 impulse);
    // An angular impulse in N·m·s: the angular velocity changes by it through the inverse inertia.
    bool AddAngularImpulse(BodyId body, glm::vec3 angularImpulse);
    // An explosion at `centre`: an impulse of `force` N·s, falling off linearly to 0 at `radius`
    // (a radius of 0 reaches everywhere at full force), pushing the body away from a point
    // `upwardsModifier` below the centre so that bodies are lifted. Bodies beyond the radius are
    // not touched. Returns false only for a stale or kinematic body.
    bool AddExplosionImpulse(BodyId body, float force, glm::vec3 centre, float radius, float upwardsModifier);

    // --- Stepping ---

    // Advances the simulation by `dt` seconds (the fixed step), then tracks trigger contacts.
    // dt <= 0 does nothing at all.
    void Step(float dt);
    // The dynamic bodies that the last step moved, to be copied back to their transforms.
    std::span<const BodyId> MovedBodies() const;

    // Trigger enters and exits since the last ClearTriggerEvents, in the order they happened:
    // exits of disabled or destroyed colliders as they were disabled, then each step's changes
    // ordered by collider slot. Each contact gives one enter and, when it ends, one exit.
    std::span<const TriggerEvent> TriggerEvents() const;
    void ClearTriggerEvents();
    // Whether the two colliders are in trigger contact now (as of the last step).
    bool InTriggerContact(ColliderId a, ColliderId b) const;

    // --- Queries ---

    // Casts a ray from `origin` along `direction` (any length but 0) for at most `maxDistance`
    // metres against the colliders on the layers of `mask`, and fills `hit` with the nearest one.
    // A ray that starts inside or on a collider does not hit that collider. Returns false (and
    // leaves `hit` alone) when nothing is hit.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Hit) const;

    // Finds the colliders on the layers of `mask` that touch or lie inside the sphere and writes
    // at most results.size() of them, oldest collider first, so the same scene always gives the
    // same answer. Returns the number written.
    int OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::span<ColliderId> results,
                      QueryTriggers triggers = QueryTriggers::Hit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
