#pragma once
// The base of the collider components: a shape on a game object that ray casts, overlap queries,
// triggers and rigid bodies see. SphereCollider, BoxCollider, CapsuleCollider and MeshCollider
// give the shape; sizes are in the object's own units and follow its scale.
//
// - An enabled collider on an active object is in the physics world; disabling it (or
//   deactivating its object) takes it out at once, ending its trigger contacts with exits.
// - A collider moves with the Rigidbody on its object or the nearest parent, if there is an
//   enabled one; otherwise it stands on its own and follows its transform at every fixed step.
//   Which body that is, is settled when the collider or a body above it is enabled or disabled,
//   not when the collider is moved under another parent.
// - A trigger reports who enters and leaves it (OnTriggerEnter/OnTriggerExit to the components of
//   both objects), and only when one of the two moves with a Rigidbody (a kinematic one will do).
// - The physics world sees transform changes at the next fixed step (PhysicsSystem::SyncTransforms
//   for sooner).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // Where the shape's centre lies from the object's origin, in the object's own units.
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value);

    // The Rigidbody this collider moves with, or null when it stands on its own.
    Rigidbody* AttachedRigidbody() const { return attachedBody.Get(); }
    // The collider's handle in the physics world while it is in it, else a null handle.
    ColliderId Id() const { return id; }
    // Whether there is a shape to put in the world (a mesh collider without points has none).
    virtual bool HasShape() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape in world units for an object of the given world scale.
    virtual ColliderShape ScaledShape(glm::vec3 scale) const = 0;
    // Subclasses call this when a size changes, so the world gets the new shape.
    void ShapeChanged();
    // Subclasses call this when HasShape changes: puts the collider in the world or takes it out.
    void RefreshMembership();

private:
    friend class PhysicsSystem;

    bool isTrigger = false;
    glm::vec3 center{0.0f};

    // Kept by the physics system while the collider is in the world.
    ColliderId id{};
    Ref<Rigidbody> attachedBody;
    uint64_t signature = 0;  // of the transform chain at the last sync
    glm::vec3 syncedScale{1.0f};
    glm::vec3 syncedPosition{0.0f};  // in the world, or relative to the body
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int syncedLayer = 0;
};

}  // namespace Engine
