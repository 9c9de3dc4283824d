/*
 * Keeps one PhysicsWorld matched to the Collider and Rigidbody components through two tables
 * indexed by world slot. Registering a component creates its world object and records the pose,
 * scale, layer and transform signature that were sent; later syncs compare against that record and
 * send only differences. A fixed step copies transforms in, steps the world, writes awake bodies
 * back and then delivers trigger events. Removing or reshaping a component delivers its pending
 * events at once, unless a delivery is already running, which then picks them up.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

// Changes whenever the transform or one of its parents changes, or the chain of parents does.
uint64_t ChainSignature(const Transform& transform) {
    // The address is mixed in beside the version so that moving under another parent with an equal
    // version still shows. Multiplying after each step makes the order of the chain count too.
    uint64_t signature = 0xcbf29ce484222325ULL;
    for (const Transform* at = &transform; at; at = at->Parent()) {
        signature = (signature ^ at->Version()) * 0x100000001b3ULL;
        signature = (signature ^ reinterpret_cast<uintptr_t>(at)) * 0x100000001b3ULL;
    }
    return signature;
}

// Poses recomputed from transforms carry rounding noise; below this a pose counts as unchanged.
bool Same(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= 1e-5f && d.y <= 1e-5f && d.z <= 1e-5f;
}
// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the limit accepts roughly a thousandth of a
// radian.
bool Same(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f; }

bool BeingDestroyed(const GameObject& object) {
    // A flag on an ancestor counts as well, since an object goes away together with the one it
    // hangs under.
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (at->GetGameObject().IsBeingDestroyed()) return true;
    }
    return false;
}

// Hands one trigger change to every component of an object.
void Notify(GameObject& object, TriggerEventType type, Collider& other, std::vector<Ref<Component>>& scratch) {
    // The components are copied into Refs first, because a handler may add or destroy components
    // while the object's own list would be under iteration. Each Ref is tested again just before
    // its call.
    scratch.clear();
    for (const auto& component : object.Components()) scratch.emplace_back(component.get());
    const Ref<Collider> otherRef(other);
    for (const Ref<Component>& component : scratch) {
        if (!component || !otherRef) continue;
        if (type == TriggerEventType::Enter) {
            component->OnTriggerEnter(other);
        } else {
            component->OnTriggerExit(other);
        }
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(Runtime& runtime) : runtime(runtime) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<PhysicsSystem>()) return *system;
    return runtime.AddSystem<PhysicsSystem>(runtime);
}

// --- queries ---

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, PhysicsHit& hit,
                            QueryTriggers triggers) {
    RaycastHit found;
    if (!world.Raycast(origin, direction, maxDistance, mask, found, triggers)) return false;
    Collider* collider = Lookup(found.collider);
    // A world collider without a component behind it, such as one made directly through World(),
    // gives no hit, and `hit` keeps its old contents.
    if (!collider) return false;
    hit = {found.point, found.normal, found.distance, collider};
    return true;
}

int PhysicsSystem::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::span<Collider*> results,
                                 QueryTriggers triggers) {
    if (results.empty()) return 0;
    // Handles go into a buffer of the same size, so a full answer needs no second query.
    std::vector<ColliderId>& ids = overlapScratch;
    ids.resize(results.size());
    const int count = world.OverlapSphere(centre, radius, mask, ids, triggers);
    int written = 0;
    for (int i = 0; i < count; ++i) {
        // Handles without a component are dropped and the rest move up, so the result has no gaps
        // and `written` may be below `count`.
        if (Collider* collider = Lookup(ids[static_cast<size_t>(i)])) results[static_cast<size_t>(written++)] = collider;
    }
    return written;
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const { return Lookup(id); }

Collider* PhysicsSystem::Lookup(ColliderId id) const {
    if (id.IsNull()) return nullptr;
    // The slot alone is not enough: it may have been reused, so the component must still carry the
    // very handle that was asked for.
    if (id.index < colliders.size()) {
        Collider* collider = colliders[id.index].Get();
        if (collider && collider->id == id) return collider;
    }
    // Unregister empties the table entry and clears the collider's handle before its exits are
    // delivered. This list is what lets those exits still find the component.
    for (const auto& [retiredId, collider] : retired) {
        if (retiredId == id) return collider.Get();
    }
    return nullptr;
}

// --- settings ---

void PhysicsSystem::SetCollisionMatrix(const LayerCollisionMatrix& matrix) { world.SetCollisionMatrix(matrix); }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Tested here so that a bad layer is logged and ignored; the world would throw for it.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        runtime.GetLogger().Write(LogLevel::Error, nullptr, "IgnoreLayerCollision: layers must lie within 0 to 31");
        return;
    }
    world.SetLayersCollide(a, b, !ignore);
}

void PhysicsSystem::SetGravity(glm::vec3 gravity) { world.SetGravity(gravity); }

// --- components entering and leaving the world ---

Rigidbody* PhysicsSystem::BodyFor(const Collider& collider) const {
    // Starts at the collider's own object and goes up. A body with a null handle is not in the
    // world and is passed over, so the collider can end up with one further up.
    for (const Transform* at = &collider.GetTransform(); at; at = at->Parent()) {
        if (Rigidbody* body = at->GetGameObject().GetComponent<Rigidbody>(); body && !body->id.IsNull()) return body;
    }
    return nullptr;
}

void PhysicsSystem::Register(Collider& collider) {
    if (!collider.id.IsNull()) return;
    const Transform& transform = collider.GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    ColliderDef def;
    def.shape = collider.ScaledShape(scale);
    def.position = transform.TransformPoint(collider.center);
    def.rotation = transform.Rotation();
    def.layer = collider.GetGameObject().Layer();
    def.isTrigger = collider.isTrigger;
    // The collider is first created standing on its own at its world pose; Attach below then joins
    // it to a body if there is one, and does nothing more otherwise.
    collider.id = world.CreateCollider(def);
    collider.syncedScale = scale;
    collider.syncedPosition = def.position;
    collider.syncedRotation = def.rotation;
    collider.syncedLayer = def.layer;
    collider.signature = ChainSignature(transform);
    if (colliders.size() <= collider.id.index) colliders.resize(collider.id.index + 1);
    colliders[collider.id.index] = Ref<Collider>(collider);
    Attach(collider);
}

void PhysicsSystem::AttachSubtree(GameObject& object, const Rigidbody* onlyFrom) {
    std::vector<Collider*> found;
    object.GetComponentsInChildren<Collider>(found, true);
    for (Collider* collider : found) {
        if (collider->id.IsNull()) continue;
        // When a body leaves, colliders below it that ride on some other body keep their
        // attachment.
        if (onlyFrom && collider->attachedBody.Get() != onlyFrom) continue;
        Attach(*collider);
    }
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.id.IsNull()) return;
    const ColliderId id = collider.id;
    // Retiring comes before destroying, as DestroyCollider queues exits that name this handle.
    // When called from inside a trigger handler, the delivery below returns at once and the outer
    // walk hands the exits out.
    retired.emplace_back(id, Ref<Collider>(collider));
    world.DestroyCollider(id);
    colliders[id.index] = nullptr;
    collider.id = {};
    collider.attachedBody = nullptr;
    DeliverTriggerEvents();
}

void PhysicsSystem::Reshape(Collider& collider) {
    if (collider.id.IsNull()) return;
    // Recording the scale first keeps the forced SyncCollider below from seeing a scale change and
    // sending the shape a second time. That sync is what passes on a changed centre.
    collider.syncedScale = collider.GetTransform().LossyScale();
    world.SetColliderShape(collider.id, collider.ScaledShape(collider.syncedScale));
    world.SetColliderTrigger(collider.id, collider.isTrigger);
    SyncCollider(collider, true);
    DeliverTriggerEvents();
}

// Joins the collider to the body it should move with, or stands it on its own.
void PhysicsSystem::Attach(Collider& collider) {
    Rigidbody* body = BodyFor(collider);
    // The same component is not proof of the same attachment: a body that left the world and came
    // back has a new handle, so the world's own record is compared too.
    if (body == collider.attachedBody.Get() && (!body || world.ColliderBody(collider.id) == body->id)) return;
    collider.attachedBody = body;
    if (body) {
        // The identity pose is a placeholder. The forced SyncCollider below works out the real
        // pose relative to the body and sends it.
        world.AttachCollider(collider.id, body->id, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        world.DetachCollider(collider.id);
    }
    SyncCollider(collider, true);
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (!body.id.IsNull()) return;
    const Transform& transform = body.GetTransform();
    BodyDef def;
    def.position = transform.Position();
    def.rotation = transform.Rotation();
    def.mass = body.mass;
    def.isKinematic = body.isKinematic;
    def.useGravity = body.useGravity;
    def.layer = body.GetGameObject().Layer();
    // The handle must be set before AttachSubtree runs, because BodyFor only accepts bodies that
    // have one.
    body.id = world.CreateBody(def);
    body.syncedPosition = def.position;
    body.syncedRotation = def.rotation;
    body.syncedLayer = def.layer;
    body.signature = ChainSignature(transform);
    if (bodies.size() <= body.id.index) bodies.resize(body.id.index + 1);
    bodies[body.id.index] = Ref<Rigidbody>(body);
    // Colliders already in the world on this object and below it may now move with it.
    AttachSubtree(body.GetGameObject(), nullptr);
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    if (body.id.IsNull()) return;
    const BodyId id = body.id;
    world.DestroyBody(id);
    bodies[id.index] = nullptr;
    // Cleared before AttachSubtree so that BodyFor passes this body over. The colliders'
    // attachedBody still names it, which is how they are picked out.
    body.id = {};
    // Its colliders stand on their own now, or move with a body further up.
    AttachSubtree(body.GetGameObject(), &body);
    DeliverTriggerEvents();
}

// --- keeping the world in step with the transforms ---

void PhysicsSystem::SyncBody(Rigidbody& body, bool force) {
    const Transform& transform = body.GetTransform();
    const int layer = body.GetGameObject().Layer();
    // Layers are compared before the signature, as changing a layer leaves the transform's version
    // alone.
    if (layer != body.syncedLayer) {
        world.SetBodyLayer(body.id, layer);
        body.syncedLayer = layer;
    }
    const uint64_t signature = ChainSignature(transform);
    if (!force && signature == body.signature) return;
    body.signature = signature;
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    // The synced pose is left as it was when the difference is too small to send, so slow drift
    // adds up against it and is sent once it passes the tolerance.
    if (Same(position, body.syncedPosition) && Same(rotation, body.syncedRotation)) return;
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    world.SetBodyPose(body.id, position, rotation);
}

void PhysicsSystem::SyncCollider(Collider& collider, bool force) {
    const Transform& transform = collider.GetTransform();
    const int layer = collider.GetGameObject().Layer();
    if (layer != collider.syncedLayer) {
        world.SetColliderLayer(collider.id, layer);
        collider.syncedLayer = layer;
    }
    const uint64_t signature = ChainSignature(transform);
    if (!force && signature == collider.signature) return;
    collider.signature = signature;

    const glm::vec3 scale = transform.LossyScale();
    if (scale != collider.syncedScale) {
        collider.syncedScale = scale;
        world.SetColliderShape(collider.id, collider.ScaledShape(scale));
    }
    glm::vec3 position = transform.TransformPoint(collider.center);
    glm::quat rotation = transform.Rotation();
    if (const Rigidbody* body = collider.attachedBody.Get()) {
        // Attached colliders sit relative to the body's unscaled frame.
        const Transform& bodyTransform = body->GetTransform();
        // Undoes the body's translation, then its rotation. With the body at (10, 0, 0) turned 90
        // degrees about Y, a collider at (12, 0, 0) is offset by (2, 0, 0) and gets the relative
        // position (0, 0, 2).
        const glm::quat inverse = glm::inverse(bodyTransform.Rotation());
        position = inverse * (position - bodyTransform.Position());
        rotation = inverse * rotation;
    }
    // When a body moves, its colliders' signatures change with it but their relative poses do not,
    // so nothing is sent for them. A forced sync must send regardless, to replace the placeholder
    // pose from Attach.
    if (!force && Same(position, collider.syncedPosition) && Same(rotation, collider.syncedRotation)) return;
    collider.syncedPosition = position;
    collider.syncedRotation = rotation;
    world.SetColliderPose(collider.id, position, rotation);
}

void PhysicsSystem::SyncTransforms() {
    for (const Ref<Rigidbody>& body : bodies) {
        if (body) SyncBody(*body, false);
    }
    for (const Ref<Collider>& collider : colliders) {
        if (collider) SyncCollider(*collider, false);
    }
}

void PhysicsSystem::WriteBackMovedBodies() {
    for (const BodyId id : world.MovedBodies()) {
        if (id.index >= bodies.size()) continue;
        Rigidbody* body = bodies[id.index].Get();
        // Bodies made directly in the world have no entry here, and a slot whose component carries
        // another handle is not the body that moved.
        if (!body || body->id != id) continue;
        const BodyPose pose = world.GetBodyPose(id);
        Transform& transform = body->GetTransform();
        transform.SetPositionAndRotation(pose.position, pose.rotation);
        // What the transform reads back, which a parent's scale may round, is what the world has.
        body->syncedPosition = transform.Position();
        // Recording the pose and the signature makes the next SyncBody see no change. Otherwise
        // the body would be sent its own pose back, and SetBodyPose would wake it at each step so
        // that it could not fall asleep.
        body->syncedRotation = transform.Rotation();
        body->signature = ChainSignature(transform);
    }
}

void PhysicsSystem::OnFixedStep(float seconds) {
    // The order matters: the step must see this frame's transforms, and trigger handlers must find
    // the transforms where the step left them.
    SyncTransforms();
    world.Step(seconds);
    WriteBackMovedBodies();
    DeliverTriggerEvents();
}

// --- trigger notifications ---

void PhysicsSystem::DeliverTriggerEvents() {
    // A handler that disables a collider adds exits to the list being walked; they are delivered
    // by this same walk.
    if (delivering) return;
    delivering = true;
    std::vector<Ref<Component>> scratch;
    // The size is read anew on each pass and the event is copied out, since a handler may append
    // events and move the list's storage.
    for (size_t i = 0; i < world.TriggerEvents().size(); ++i) {
        const TriggerEvent event = world.TriggerEvents()[i];
        Collider* trigger = Lookup(event.trigger);
        Collider* other = Lookup(event.other);
        if (!trigger || !other) continue;
        // Objects on their way out (a scene unloading) hear nothing and tell nothing: what is
        // left would only react to things that are going away.
        if (BeingDestroyed(trigger->GetGameObject()) || BeingDestroyed(other->GetGameObject())) continue;
        const Ref<Collider> triggerRef(trigger), otherRef(other);
        // Each object hears of the other's collider; a collider's body hears too when it sits on
        // another object, as the body's owner usually handles what hits it.
        for (const auto& [self, them] : {std::pair{triggerRef, otherRef}, std::pair{otherRef, triggerRef}}) {
            // Tested for each direction, because handlers on the first object may have destroyed
            // either collider before the second object's turn.
            if (!self || !them) continue;
            GameObject& object = self->GetGameObject();
            Notify(object, event.type, *them, scratch);
            const Rigidbody* body = self->AttachedRigidbody();
            // A body on the collider's own object has already been told as one of that object's
            // components, so it is skipped here to avoid a second call.
            if (body && &body->GetGameObject() != &object && them) {
                Notify(body->GetGameObject(), event.type, *them, scratch);
            }
        }
    }
    // Both lists are dropped only after the whole walk: as long as an event is queued, its
    // collider may have to be found among the retired ones.
    world.ClearTriggerEvents();
    retired.clear();
    delivering = false;
}

}  // namespace Engine
