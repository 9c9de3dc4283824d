/*
 * Forwards changes to the physics system only while the collider holds an id; before that, setters
 * just store the value.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"

namespace Engine {

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetCenter(glm::vec3 value) {
    if (center == value) return;
    center = value;
    // A new centre goes through SyncCollider instead of the Reshape used for other changes.
    if (!id.IsNull()) PhysicsSystem::Of(GetRuntime()).SyncCollider(*this, true);
}

void Collider::ShapeChanged() {
    if (!id.IsNull()) PhysicsSystem::Of(GetRuntime()).Reshape(*this);
}

void Collider::RefreshMembership() {
    PhysicsSystem& physics = PhysicsSystem::Of(GetRuntime());
    // Works both ways, so it suits a shape that appears or vanishes while the component is
    // enabled.
    if (IsActiveAndEnabled() && HasShape()) {
        physics.Register(*this);
    } else {
        physics.Unregister(*this);
    }
}

void Collider::OnEnable() {
    if (HasShape()) PhysicsSystem::Of(GetRuntime()).Register(*this);
}

void Collider::OnDisable() { PhysicsSystem::Of(GetRuntime()).Unregister(*this); }

}  // namespace Engine
