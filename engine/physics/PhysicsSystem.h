#pragma once
// The physics of a runtime: one PhysicsWorld, kept in step with the Collider and Rigidbody
// components, stepped at every fixed step (none while the time scale is 0), with the trigger
// notifications that follow.
//
// At each fixed step, after the components' FixedUpdate: transforms that changed are copied into
// the world, the world steps, dynamic bodies write their poses back to their transforms, and
// OnTriggerEnter/OnTriggerExit reach the components of both objects of each contact (also disabled
// components, as a switch to turn them on). Exits caused by disabling a collider or deactivating
// its object arrive at once, from inside that call; a contact that ends because one of its objects
// is destroyed is not reported to either.

#include "engine/core/Runtime.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

// A ray cast's nearest hit. `collider` is valid for the rest of the frame; keep a Ref beyond that.
struct PhysicsHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class PhysicsSystem final : public RuntimeSystem {
public:
    explicit PhysicsSystem(Runtime& runtime);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The physics of `runtime`, added to it on first use.
    static PhysicsSystem& Of(Runtime& runtime);

    // --- queries (see PhysicsWorld for their rules) ---

    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, PhysicsHit& hit,
                 QueryTriggers triggers = QueryTriggers::Hit);
    // Writes at most results.size() colliders, oldest first; returns the number written.
    int OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::span<Collider*> results,
                      QueryTriggers triggers = QueryTriggers::Hit);
    // The component behind a world handle, or null.
    Collider* ColliderOf(ColliderId id) const;

    // --- settings ---

    void SetCollisionMatrix(const LayerCollisionMatrix& matrix);
    // Stops (or restarts) contacts and trigger reports between two layers.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    void SetGravity(glm::vec3 gravity);

    // Copies every changed transform into the world now instead of at the next fixed step.
    void SyncTransforms();

    // The world itself, for engine code and tests.
    PhysicsWorld& World() { return world; }

    void OnFixedStep(float seconds) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Reshape(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    Rigidbody* BodyFor(const Collider& collider) const;
    void Attach(Collider& collider);
    // Re-attaches the colliders in the world on `object` and below (only those attached to
    // `onlyFrom`, when given).
    void AttachSubtree(GameObject& object, const Rigidbody* onlyFrom);
    void SyncBody(Rigidbody& body, bool force);
    void SyncCollider(Collider& collider, bool force);
    void WriteBackMovedBodies();
    void DeliverTriggerEvents();
    Collider* Lookup(ColliderId id) const;

    Runtime& runtime;
    PhysicsWorld world;
    std::vector<Ref<Collider>> colliders;  // by world slot
    std::vector<Ref<Rigidbody>> bodies;    // by world slot
    // Colliders that left the world while notifications were under way, so their exits still
    // name them.
    std::vector<std::pair<ColliderId, Ref<Collider>>> retired;
    std::vector<ColliderId> overlapScratch;
    bool delivering = false;
};

}  // namespace Engine
