/*
 * Runs a Bullet dynamics world behind handles that carry a slot and a generation. Slots hold the
 * wanted state, and the Impl helpers push it into Bullet by removing, changing and adding objects
 * again. Solid colliders on a body become children of its compound shape, while free colliders and
 * triggers are Bullet objects of their own. A step advances Bullet, lists the awake dynamic
 * bodies, moves the triggers riding on them and compares trigger pairs with the previous ones to
 * queue events. Bad values throw std::invalid_argument; setters given a stale handle return false.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/ShapeQueries.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Stands for no body in a collider slot, and for no collider in look-ups and ray casts.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// What a Bullet object stands for, kept in its user index 2; its slot is in user index 1 and
// the layer its contacts use in user index 3.
enum ObjectKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

// Friction and bounce of every surface; the game needs no physics materials.
constexpr float kFriction = 0.6f;
constexpr float kRestitution = 0.0f;
// Hulls get a thin margin instead of Bullet's 4 cm, which would visibly fatten small pieces.
constexpr float kHullMargin = 0.01f;

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes x, y, z, w while glm's takes w first, so the two conversions list the
// components in different orders.
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform ToBt(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
BodyPose ToPose(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(glm::quat q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

void CheckLayer(int layer, const char* where) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::invalid_argument(std::string(where) + ": layer " + std::to_string(layer) +
                                    " is outside 0 to 31");
    }
}

void CheckPose(glm::vec3 position, glm::quat rotation, const char* where) {
    // The squared length is tested because callers normalize the rotation afterwards, which a zero
    // quaternion would turn into NaN.
    if (!Finite(position) || !Finite(rotation) || glm::dot(rotation, rotation) < 1e-12f) {
        throw std::invalid_argument(std::string(where) + ": the pose must be finite with a non-zero rotation");
    }
}

void CheckShape(const ColliderShape& shape) {
    const auto positive = [](float v) { return Finite(v) && v > 0.0f; };
    bool ok = false;
    switch (shape.type) {
    case ColliderShapeType::Sphere: ok = positive(shape.radius); break;
    case ColliderShapeType::Box:
        ok = positive(shape.halfExtents.x) && positive(shape.halfExtents.y) && positive(shape.halfExtents.z);
        break;
    // A height of 0, or one below twice the radius, passes here; MakeShape and SetShape clamp the
    // straight part to 0.
    case ColliderShapeType::Capsule: ok = positive(shape.radius) && Finite(shape.height) && shape.height >= 0.0f; break;
    case ColliderShapeType::ConvexMesh:
        ok = !shape.points.empty() &&
             std::all_of(shape.points.begin(), shape.points.end(), [](glm::vec3 p) { return Finite(p); });
        break;
    }
    if (!ok) throw std::invalid_argument("PhysicsWorld: collider shape has a non-positive or non-finite size");
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.type) {
    case ColliderShapeType::Sphere: return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShapeType::Box: return std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
    case ColliderShapeType::Capsule: {
        // Bullet wants the distance between the cap centres, not the full height: radius 0.5 and
        // height 2 give 1, while radius 0.5 and height 0.6 give -0.4, clamped to 0, which is a
        // sphere.
        const float cylinder = std::max(0.0f, shape.height - 2.0f * shape.radius);
        switch (shape.axis) {
        case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
        case CapsuleAxis::Y: return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
        case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
        }
        break;
    }
    case ColliderShapeType::ConvexMesh: {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update that would otherwise run for each point;
        // recalcLocalAabb below does it once.
        for (const glm::vec3 p : shape.points) hull->addPoint(ToBt(p), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(kHullMargin);
        return hull;
    }
    }
    throw std::invalid_argument("PhysicsWorld: unknown collider shape");
}

struct ColliderSlot;
void SetShape(ColliderSlot& slot, const ColliderShape& shape);

// A slot is kept when its collider is destroyed and is reused by a later one. `object` holds a
// plain pointer to `shape`, and so does the compound of a body it is attached to, so both must let
// go before the shape is released or replaced.
struct ColliderSlot {
    // Starts at 1, so a default handle with generation 0 matches no slot.
    uint32_t generation = 1;
    bool alive = false;
    uint64_t serial = 0;  // creation order, for the stable order of overlap results
    ColliderShapeType type = ColliderShapeType::Sphere;
    float radius = 0.0f;             // sphere and capsule
    float halfLength = 0.0f;         // capsule: from the centre to a cap's centre
    int axis = 1;                    // capsule
    glm::vec3 halfExtents{0.0f};     // box
    std::unique_ptr<btCollisionShape> shape;
    // Free colliders and triggers are objects of their own in the Bullet world; an attached solid
    // collider lives in its body's compound shape instead and keeps this object out of the world.
    std::unique_ptr<btCollisionObject> object;
    // A bare slot number without a generation is enough, since DestroyBody resets it on each
    // collider attached to the body.
    uint32_t body = kNone;
    // Its meaning depends on `body`, so whatever changes one must rewrite the other in the same
    // operation.
    btTransform pose = btTransform::getIdentity();  // in the world, or relative to the body
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    // Tells only about the collider's own Bullet object. It stays false for an attached solid
    // collider, even while that one takes part through its body.
    bool inWorld = false;
    // A collider of its own that has been moved: Bullet then treats it as kinematic, so that
    // sleeping bodies it walks into wake up.
    bool moves = false;
};

// `attached` names all colliders on the body, triggers and disabled ones included; `children`
// names just those in the compound. The compound does not own its child shapes, which belong to
// the collider slots.
struct BodySlot {
    uint32_t generation = 1;
    bool alive = false;
    std::unique_ptr<btRigidBody> rigidBody;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<uint32_t> attached;  // collider slots, in the order they were attached
    std::vector<uint32_t> children;  // compound child i is collider children[i]
    // The union of the children's layers, which lets a query skip the whole body with one test.
    LayerMask childLayers = 0;
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    bool enabled = true;
    bool inWorld = false;
    int layer = 0;
};

void SetShape(ColliderSlot& slot, const ColliderShape& shape) {
    slot.type = shape.type;
    slot.radius = shape.radius;
    // Half of the length MakeShape gives Bullet: radius 0.5 and height 2 give 0.5. The two must
    // agree, as ray casts and sphere tests use this value and contacts use the Bullet shape.
    slot.halfLength = std::max(0.0f, shape.height * 0.5f - shape.radius);
    slot.axis = static_cast<int>(shape.axis);
    slot.halfExtents = shape.halfExtents;
    slot.shape = MakeShape(shape);
}

// A trigger contact, keyed by the two colliders with the lower slot first.
struct TriggerPair {
    ColliderId a, b;

    friend bool operator<(const TriggerPair& l, const TriggerPair& r) {
        // Orders by slots alone, while == compares generations too. The merge in TrackTriggers
        // takes equal slots for the same contact, so a collider's pairs must be ended by
        // EndContactsOf before its slot is reused.
        if (l.a.index != r.a.index) return l.a.index < r.a.index;
        return l.b.index < r.b.index;
    }
    friend bool operator==(const TriggerPair& l, const TriggerPair& r) { return l.a == r.a && l.b == r.b; }
};

// Solid contacts only: triggers find their contacts with their own queries, and pairs that no
// dynamic body takes part in would only cost time.
struct ContactFilter final : btOverlapFilterCallback {
    const LayerCollisionMatrix* matrix = nullptr;

    // With this callback installed, Bullet no longer applies its own group and mask test to new
    // pairs, so these rules alone decide.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        // For a body this index holds the body's own layer, not those of its colliders. Trigger
        // reports and queries go by the collider's layer instead.
        return matrix->Collide(a->getUserIndex3(), b->getUserIndex3());
    }
};

}  // namespace

// The methods here take bare slot numbers without checking them; the public methods turn handles
// into slots with Find first. Pointers and references to slots last only until a collider or body
// is created, which may move the vectors.
struct PhysicsWorld::Impl {
    // Bullet's parts must outlive the world that uses them, and the objects must outlive the world
    // too, since its destructor walks them: members are destroyed in reverse order.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btEmptyShape emptyShape;
    std::vector<ColliderSlot> colliders;
    std::vector<uint32_t> freeColliders;
    std::vector<BodySlot> bodies;
    std::vector<uint32_t> freeBodies;
    LayerCollisionMatrix matrix;
    ContactFilter filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    uint64_t nextSerial = 1;
    // New pairs are looked for at every move, against the broadphase's two trees, while few
    // colliders move in a step (a battle moves a few dozen); beyond this many, walking both whole
    // trees against each other once a step costs less (bench/PhysicsNavFrame.cpp).
    static constexpr int kMoversForOneSearch = 40;
    // Counts pose changes made through SetColliderPose since the last step. Step reads it to
    // choose the broadphase's way of searching and then resets it.
    int moversThisStep = 0;

    // The contacts that hold now. They change in TrackTriggers, and in EndContactsOf when a
    // collider is destroyed, disabled or switched between solid and trigger.
    std::vector<TriggerPair> pairs;  // sorted
    std::vector<TriggerPair> nextPairs;
    // Collects across steps and setter calls until ClearTriggerEvents empties it.
    std::vector<TriggerEvent> events;
    // Replaced at each step that runs.
    std::vector<BodyId> movedBodies;

    // Query scratch, reused so that queries do not allocate once warm.
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;
    // This and queryObject are never added to the world. The probe poses a hull at a given
    // transform, because an attached solid collider's own object is not kept up to date as its
    // body moves.
    btCollisionObject hullProbe;
    // Shared by the overlap queries and trigger tracking, so a result must be used up before the
    // next of these runs.
    std::vector<uint32_t> found;
    std::vector<std::pair<uint64_t, uint32_t>> ordered;

    Impl() {
        // The filter keeps a pointer to the member, so a new matrix must be assigned in place, as
        // SetCollisionMatrix does.
        filter.matrix = &matrix;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Whatever moves outside a step updates its bounds as it moves, so a step need not redo
        // the bounds of every static collider in the level.
        world.setForceUpdateAllAabbs(false);
        // Four solver passes instead of Bullet's ten: enough for bodies lying side by side on the
        // ground, where the extra passes only cost time; tall stacks would need more.
        world.getSolverInfo().m_numIterations = 4;
        broadphase.m_deferedcollide = false;  // see kMoversForOneSearch
        queryObject.setCollisionShape(&querySphere);
        queryObject.setUserIndex2(kKindNone);
    }

    ~Impl() {
        // Objects are taken out while they and their shapes are still alive, so the world and its
        // broadphase have nothing left to walk when they are destroyed.
        for (auto& c : colliders) {
            if (c.inWorld) world.removeCollisionObject(c.object.get());
        }
        for (auto& b : bodies) {
            if (b.inWorld) world.removeRigidBody(b.rigidBody.get());
        }
    }

    // --- Look-ups ---

    ColliderSlot* Find(ColliderId id) {
        if (id.index >= colliders.size()) return nullptr;
        ColliderSlot& slot = colliders[id.index];
        // Both tests are needed: a freed slot fails on `alive`, and a reused one fails on the
        // generation of an older handle.
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    BodySlot* Find(BodyId id) {
        if (id.index >= bodies.size()) return nullptr;
        BodySlot& slot = bodies[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    ColliderId IdOf(uint32_t c) const { return {c, colliders[c].generation}; }
    BodyId BodyIdOf(uint32_t b) const { return {b, bodies[b].generation}; }

    // Enabled, and not riding on a disabled body.
    bool Active(uint32_t c) const {
        const ColliderSlot& col = colliders[c];
        return col.alive && col.enabled && (col.body == kNone || bodies[col.body].enabled);
    }

    // The collider a Bullet hit stands for; `child` is the compound child for a body's shape.
    uint32_t Resolve(const btCollisionObject* object, int child) const {
        const int slot = object->getUserIndex();
        switch (object->getUserIndex2()) {
        case kKindCollider: return static_cast<uint32_t>(slot);
        case kKindBody: {
            const auto& children = bodies[static_cast<size_t>(slot)].children;
            // A compound with a single child leaves no doubt about which collider was meant, even
            // when Bullet gives no child index.
            if (child < 0 && children.size() == 1) child = 0;
            return child >= 0 && static_cast<size_t>(child) < children.size() ? children[static_cast<size_t>(child)] : kNone;
        }
        default: return kNone;
        }
    }

    // Whether a query with this mask could report anything of the object; the exact check per
    // collider follows in Accepts.
    bool MayMatch(const btCollisionObject* object, LayerMask mask, bool hitTriggers) const {
        const int slot = object->getUserIndex();
        switch (object->getUserIndex2()) {
        case kKindCollider: {
            const ColliderSlot& col = colliders[static_cast<size_t>(slot)];
            return (LayerBit(col.layer) & mask) != 0 && (hitTriggers || !col.isTrigger);
        }
        // Only enabled solid colliders add to childLayers, so a body without any has 0 and matches
        // no query.
        case kKindBody: return (bodies[static_cast<size_t>(slot)].childLayers & mask) != 0;
        default: return false;
        }
    }

    bool Accepts(uint32_t c, LayerMask mask, bool hitTriggers) const {
        const ColliderSlot& col = colliders[c];
        return Active(c) && (LayerBit(col.layer) & mask) != 0 && (hitTriggers || !col.isTrigger);
    }

    btTransform WorldTransformOf(uint32_t c) const {
        const ColliderSlot& col = colliders[c];
        if (col.body == kNone) return col.pose;
        // The local pose is applied first and the body's after it: a body at (5, 0, 0) without
        // rotation and a pose of (0, 1, 0) give (5, 1, 0).
        return bodies[col.body].rigidBody->getWorldTransform() * col.pose;
    }

    // --- Keeping Bullet in step with the slots ---

    void RemoveObject(uint32_t c) {
        ColliderSlot& col = colliders[c];
        if (!col.inWorld) return;
        world.removeCollisionObject(col.object.get());
        col.inWorld = false;
    }

    // Puts a collider's own object in the world or takes it out, with the flags of its kind.
    void RefreshObject(uint32_t c) {
        // Taken out first because the filter reads flags and layer when a pair is formed. Adding
        // the object again drops the old pairs and has them judged by the new values.
        RemoveObject(c);
        ColliderSlot& col = colliders[c];
        const bool attached = col.body != kNone;
        btCollisionObject& object = *col.object;
        // A riding trigger follows its body and so counts as moving from the start; a free
        // collider does so only after its first SetColliderPose.
        const bool kinematic = attached || col.moves;
        int flags = kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (col.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.setCollisionFlags(flags);
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so the state is forced for a
        // collider that turns from moving back to static.
        object.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        object.setUserIndex3(col.layer);
        const btTransform t = WorldTransformOf(c);
        object.setWorldTransform(t);
        object.setInterpolationWorldTransform(t);
        // An attached solid collider already stands in its body's compound; adding its own object
        // as well would put it in the world twice.
        const bool wanted = Active(c) && (!attached || col.isTrigger);
        if (!wanted) return;
        world.addCollisionObject(&object, static_cast<int>(LayerBit(col.layer)), -1);
        col.inWorld = true;
    }

    void RemoveBody(uint32_t b) {
        BodySlot& body = bodies[b];
        if (!body.inWorld) return;
        world.removeRigidBody(body.rigidBody.get());
        body.inWorld = false;
    }

    void AddBody(uint32_t b) {
        // Calling this for a body already in the world, or for a disabled one, does nothing, so
        // RebuildBody can end with it whatever the body's state.
        BodySlot& body = bodies[b];
        if (body.inWorld || !body.enabled) return;
        btRigidBody& rb = *body.rigidBody;
        rb.setUserIndex3(body.layer);
        world.addRigidBody(&rb, static_cast<int>(LayerBit(body.layer)), -1);
        body.inWorld = true;
        // Must follow addRigidBody, which gives the world's gravity to a dynamic body whose flag
        // does not forbid it. For a body without gravity this sets the flag and takes the value
        // away again.
        ApplyGravity(b);
    }

    void ApplyGravity(uint32_t b) {
        BodySlot& body = bodies[b];
        btRigidBody& rb = *body.rigidBody;
        if (body.useGravity) {
            // The flag decides whether Bullet may overwrite the body's gravity when the body is
            // added or the world's gravity changes, so it has to be set along with the value.
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(world.getGravity());
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }

    void ApplyMass(uint32_t b) {
        BodySlot& body = bodies[b];
        btRigidBody& rb = *body.rigidBody;
        if (body.kinematic) {
            // Zero mass makes Bullet treat the body as immovable by contacts. The slot keeps the
            // real mass for when the body turns dynamic.
            rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        } else {
            // Stands in while there is no solid collider to derive the inertia from: a mass of 2
            // gives 2 about each axis, so the body can still be turned.
            btVector3 inertia(body.mass, body.mass, body.mass);
            if (!body.children.empty()) body.compound->calculateLocalInertia(body.mass, inertia);
            rb.setMassProps(body.mass, inertia);
        }
        // The world-space tensor depends on the inertia set above and on the current rotation, so
        // it is worked out again at once.
        rb.updateInertiaTensor();
    }

    void ApplyMotionType(uint32_t b) {
        BodySlot& body = bodies[b];
        btRigidBody& rb = *body.rigidBody;
        // Velocity from the former motion type is dropped, so a switch starts from rest in either
        // direction.
        rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Only the kinematic bit is changed; the no-contact bit that RebuildBody sets for a body
        // without solid colliders has to survive.
        int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A kinematic body that has not moved for a while sleeps like a dynamic one, leaving the
        // step's bookkeeping; SetBodyPose wakes it.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
        rb.setCollisionFlags(flags);
        // Bullet derives a kinematic body's velocity from the gap between this pose and the
        // current one. Closing the gap prevents a sudden push at the first step after a switch.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    }

    // Remakes a body's shape from its enabled solid colliders.
    void RebuildBody(uint32_t b) {
        // The body leaves the world before its shape changes, so no cached pair or contact refers
        // to the old compound.
        RemoveBody(b);
        BodySlot& body = bodies[b];
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.attached.size()));
        body.children.clear();
        body.childLayers = 0;
        for (const uint32_t c : body.attached) {
            const ColliderSlot& col = colliders[c];
            // Triggers have Bullet objects of their own, and a disabled collider stays in
            // `attached` so that a later rebuild can bring it back.
            if (!col.enabled || col.isTrigger) continue;
            compound->addChildShape(col.pose, col.shape.get());
            // Grows in step with the compound: child i must be children[i], as Resolve,
            // ForEachColliderOf and SetColliderPose translate between the two by position.
            body.children.push_back(c);
            body.childLayers |= LayerBit(col.layer);
        }
        btRigidBody& rb = *body.rigidBody;
        // A body without solid colliders still moves, but an empty compound has no bounds, which
        // the broadphase cannot hold; it gets a point and touches nothing.
        if (body.children.empty()) {
            rb.setCollisionShape(&emptyShape);
            rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        } else {
            // Child poses are used as given, without shifting them about their middle, so the
            // body's origin remains its centre of mass.
            rb.setCollisionShape(compound.get());
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        // The old compound is released here, once the rigid body points at its new shape.
        // ApplyMass follows because it reads the new compound and children.
        body.compound = std::move(compound);
        ApplyMass(b);
        AddBody(b);
    }

    // Moves the trigger objects riding on a body to where the body is now.
    void FollowBody(uint32_t b) {
        for (const uint32_t c : bodies[b].attached) {
            ColliderSlot& col = colliders[c];
            // Solid colliders move with the compound by themselves; only triggers have an object
            // of their own to bring along.
            if (!col.isTrigger) continue;
            const btTransform t = WorldTransformOf(c);
            col.object->setWorldTransform(t);
            col.object->setInterpolationWorldTransform(t);
            if (col.inWorld) world.updateSingleAabb(col.object.get());
        }
    }

    // Wakes the sleeping bodies around a box, so they notice that a support went away.
    void WakeBodiesNear(const btVector3& aabbMin, const btVector3& aabbMax) {
        struct Waker final : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
                // Static and kinematic objects near the box are left alone. Returning true below
                // keeps the walk going to the remaining objects.
                if (!object->isStaticOrKinematicObject()) object->activate(true);
                return true;
            }
        } waker;
        // Bodies at rest may hover slightly above their support. With 5 cm of slack, a body whose
        // bounds begin at 1.03 m is still woken when a box with its top at 1 m goes away.
        const btVector3 slack(0.05f, 0.05f, 0.05f);
        broadphase.aabbTest(aabbMin - slack, aabbMax + slack, waker);
    }

    void WakeBodiesNear(const btCollisionObject& object) {
        btVector3 aabbMin, aabbMax;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), aabbMin, aabbMax);
        WakeBodiesNear(aabbMin, aabbMax);
    }

    void WakeBodiesNearCollider(uint32_t c) {
        const ColliderSlot& col = colliders[c];
        btVector3 aabbMin, aabbMax;
        // Uses the slot's shape and composed pose instead of the collider's own object, whose
        // transform is stale while the collider is part of a compound.
        col.shape->getAabb(WorldTransformOf(c), aabbMin, aabbMax);
        WakeBodiesNear(aabbMin, aabbMax);
    }

    // --- Trigger contacts ---

    void EndContactsOf(uint32_t c) {
        // Matches by slot alone, which is enough as long as this runs before the slot's generation
        // changes. It must also run before isTrigger changes, because MakeEvent reads that to tell
        // the trigger from the other collider.
        const auto involves = [c](const TriggerPair& p) { return p.a.index == c || p.b.index == c; };
        for (const TriggerPair& p : pairs) {
            if (involves(p)) events.push_back(MakeEvent(TriggerEventType::Exit, p));
        }
        // remove_if keeps the order of what remains, so the list stays sorted for the merge and
        // for InTriggerContact.
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), involves), pairs.end());
    }

    TriggerEvent MakeEvent(TriggerEventType type, const TriggerPair& p) const {
        // TrackTriggers makes a pair only around a trigger, so if the lower slot is not one, the
        // higher slot is. With two triggers the lower slot takes the role.
        const bool aIsTrigger = p.a.index < colliders.size() && colliders[p.a.index].isTrigger &&
                                colliders[p.a.index].generation == p.a.generation;
        return aIsTrigger ? TriggerEvent{type, p.a, p.b} : TriggerEvent{type, p.b, p.a};
    }

    // Calls fn(collider, world transform) for every collider an object of the Bullet world carries.
    template <class Fn>
    void ForEachColliderOf(const btCollisionObject* object, Fn&& fn) const {
        const auto slot = static_cast<size_t>(object->getUserIndex());
        if (object->getUserIndex2() == kKindCollider) {
            fn(static_cast<uint32_t>(slot), object->getWorldTransform());
        } else if (object->getUserIndex2() == kKindBody) {
            const BodySlot& body = bodies[slot];
            const btTransform& t = body.rigidBody->getWorldTransform();
            for (size_t i = 0; i < body.children.size(); ++i) {
                // Composes the body's pose with the child's. An attached trigger is not among the
                // children and comes through the branch above as its own object, so no collider is
                // offered twice.
                fn(body.children[i], t * body.compound->getChildTransform(static_cast<int>(i)));
            }
        }
    }

    // Where a unit ray enters a collider standing at `t`, or a negative value; sets `normal` on a hit.
    float RayCollider(uint32_t c, const btTransform& t, const btVector3& origin, const btVector3& direction,
                      float reach, btVector3& normal) const {
        const ColliderSlot& col = colliders[c];
        // Moving the ray into the collider's frame lets the shape tests assume a shape at the
        // origin. The transform holds no scale, so distances come out in world units.
        const glm::vec3 o = ToGlm(t.invXform(origin));
        // For a pure rotation the transpose is the inverse; a direction takes no translation.
        const glm::vec3 d = ToGlm(t.getBasis().transpose() * direction);
        glm::vec3 n{0.0f};
        float distance = -1.0f;
        switch (col.type) {
        case ColliderShapeType::Sphere: distance = ShapeQueries::RaySphere(o, d, col.radius, n); break;
        case ColliderShapeType::Box: distance = ShapeQueries::RayBox(o, d, col.halfExtents, n); break;
        case ColliderShapeType::Capsule:
            distance = ShapeQueries::RayCapsule(o, d, col.radius, col.halfLength, col.axis, n);
            break;
        case ColliderShapeType::ConvexMesh: {
            // The segment ends at `reach`, so hits beyond it are not found. Bullet reports a
            // fraction of the segment: 0.25 with a reach of 20 is a distance of 5.
            const btVector3 to = origin + direction * reach;
            btCollisionWorld::ClosestRayResultCallback result(origin, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), origin),
                                            btTransform(btQuaternion::getIdentity(), to), col.object.get(),
                                            col.shape.get(), t, result);
            if (!result.hasHit()) return -1.0f;
            // Bullet gives this normal in world space already, so this case returns before the
            // rotation that the other shapes need below.
            normal = result.m_hitNormalWorld.normalized();
            return result.m_closestHitFraction * reach;
        }
        }
        // The shape tests answer in the collider's frame; only on a hit is the normal turned into
        // world space.
        if (distance >= 0.0f) normal = t.getBasis() * ToBt(n);
        return distance;
    }

    // Whether a sphere touches a collider standing at `t`.
    bool SphereTouchesCollider(uint32_t c, const btTransform& t, const btVector3& centre, float radius) {
        const ColliderSlot& col = colliders[c];
        const glm::vec3 local = ToGlm(t.invXform(centre));
        switch (col.type) {
        case ColliderShapeType::Sphere: return ShapeQueries::SphereTouchesSphere(local, radius, col.radius);
        case ColliderShapeType::Box: return ShapeQueries::SphereTouchesBox(local, radius, col.halfExtents);
        case ColliderShapeType::Capsule:
            return ShapeQueries::SphereTouchesCapsule(local, radius, col.radius, col.halfLength, col.axis);
        case ColliderShapeType::ConvexMesh: {
            // The query sphere is shared, so its radius and place are set for each test, which is
            // also why this method is not const.
            querySphere.setUnscaledRadius(radius);
            queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
            hullProbe.setCollisionShape(col.shape.get());
            hullProbe.setWorldTransform(t);
            struct Touch final : btCollisionWorld::ContactResultCallback {
                bool touching = false;
                btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                         const btCollisionObjectWrapper*, int, int) override {
                    // Bullet can report points that are close but still apart; only a distance of
                    // 0 or less counts. One such point among several is enough.
                    touching = touching || point.getDistance() <= 0.0f;
                    return 0.0f;
                }
            } touch;
            world.contactPairTest(&queryObject, &hullProbe, touch);
            return touch.touching;
        }
        }
        return false;
    }

    // Every collider on the mask's layers that touches the sphere, into `found`, each once.
    void CollectTouchingSphere(const btVector3& centre, float radius, LayerMask mask, bool hitTriggers,
                               const btCollisionObject* self) {
        struct Candidates final : btBroadphaseAabbCallback {
            Impl* impl = nullptr;
            const btCollisionObject* self = nullptr;
            btVector3 centre;
            float radius = 0.0f;
            LayerMask mask = 0;
            bool hitTriggers = true;

            bool process(const btBroadphaseProxy* proxy) override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // A trigger asking about its surroundings would otherwise find itself, since its
                // own object is in the same broadphase.
                if (object == self || !impl->MayMatch(object, mask, hitTriggers)) return true;
                // The broadphase compared bounds only, and a body's bounds span its whole
                // compound, so each collider is checked for layer, state and exact contact.
                impl->ForEachColliderOf(object, [&](uint32_t c, const btTransform& t) {
                    if (impl->Accepts(c, mask, hitTriggers) && impl->SphereTouchesCollider(c, t, centre, radius)) {
                        impl->found.push_back(c);
                    }
                });
                return true;
            }
        } candidates;
        candidates.impl = this;
        candidates.self = self;
        candidates.centre = centre;
        candidates.radius = radius;
        candidates.mask = mask;
        candidates.hitTriggers = hitTriggers;
        found.clear();
        const btVector3 reach(radius, radius, radius);
        broadphase.aabbTest(centre - reach, centre + reach, candidates);
        // Puts the slots in ascending order and removes repeats, giving callers a result that does
        // not depend on how the broadphase walked.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }

    // Every collider touching `object`, on the mask's layers, into `found`, each once.
    void CollectTouching(btCollisionObject& object, LayerMask mask, bool hitTriggers) {
        // Spheres, the usual trigger, are answered exactly and quickly.
        if (object.getUserIndex2() == kKindCollider) {
            const ColliderSlot& col = colliders[static_cast<size_t>(object.getUserIndex())];
            if (col.type == ColliderShapeType::Sphere) {
                CollectTouchingSphere(object.getWorldTransform().getOrigin(), col.radius, mask, hitTriggers, &object);
                return;
            }
        }
        struct Collector final : btCollisionWorld::ContactResultCallback {
            const Impl* impl = nullptr;
            const btCollisionObject* self = nullptr;
            LayerMask mask = 0;
            bool hitTriggers = true;
            std::vector<uint32_t>* out = nullptr;

            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // Overrides Bullet's group and mask test. MayMatch can let a body through on the
                // strength of a single child, so addSingleResult checks the actual collider again.
                return other != self && impl->MayMatch(other, mask, hitTriggers);
            }

            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                                     const btCollisionObjectWrapper* w1, int, int index1) override {
                if (point.getDistance() > 0.0f) return 0.0f;
                // Bullet may swap the two objects depending on their shapes, so the side that is
                // not `self` has to be looked up, together with its index.
                const bool selfFirst = w0->getCollisionObject() == self;
                const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
                int child = selfFirst ? index1 : index0;
                // If the contact carries no child index, the wrapper of the other object may still
                // name the compound child it stands for.
                if (child < 0) child = other->m_index;
                const uint32_t c = impl->Resolve(other->getCollisionObject(), child);
                if (c != kNone && impl->Accepts(c, mask, hitTriggers)) out->push_back(c);
                return 0.0f;
            }
        } collector;
        collector.impl = this;
        collector.self = &object;
        collector.mask = mask;
        collector.hitTriggers = hitTriggers;
        collector.out = &found;
        found.clear();
        world.contactTest(&object, collector);
        std::sort(found.begin(), found.end());
        // One collider can yield several contact points and so appear several times before this.
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }

    void TrackTriggers() {
        nextPairs.clear();
        for (uint32_t t = 0; t < colliders.size(); ++t) {
            ColliderSlot& trigger = colliders[t];
            if (!trigger.alive || !trigger.isTrigger || !trigger.inWorld) continue;
            // Asks for all layers and for triggers too; the pairing rules below then decide by
            // matrix and body.
            CollectTouching(*trigger.object, kAllLayers, true);
            for (const uint32_t o : found) {
                const ColliderSlot& other = colliders[o];
                // Neither of the two rides on a body, so the pair is not reported. The next test
                // skips colliders of one and the same body, which overlap by design.
                if (trigger.body == kNone && other.body == kNone) continue;
                if (trigger.body != kNone && trigger.body == other.body) continue;
                if (!matrix.Collide(trigger.layer, other.layer)) continue;
                // Lower slot first gives a contact one spelling. Two overlapping triggers find
                // each other, so the pair is entered twice and made unique below.
                nextPairs.push_back(t < o ? TriggerPair{IdOf(t), IdOf(o)} : TriggerPair{IdOf(o), IdOf(t)});
            }
        }
        std::sort(nextPairs.begin(), nextPairs.end());
        nextPairs.erase(std::unique(nextPairs.begin(), nextPairs.end()), nextPairs.end());

        // Both lists are sorted: one merge walk finds what began and what ended.
        size_t i = 0, j = 0;
        while (i < pairs.size() || j < nextPairs.size()) {
            // With old pairs (1,4), (2,3) and new pairs (2,3), (2,7), the walk reports an exit for
            // (1,4), passes over (2,3), and reports an enter for (2,7).
            if (j == nextPairs.size() || (i < pairs.size() && pairs[i] < nextPairs[j])) {
                events.push_back(MakeEvent(TriggerEventType::Exit, pairs[i++]));
            } else if (i == pairs.size() || nextPairs[j] < pairs[i]) {
                events.push_back(MakeEvent(TriggerEventType::Enter, nextPairs[j++]));
            } else {
                ++i;
                ++j;
            }
        }
        // The new contacts become the reference for the next step, and the old vector's storage is
        // reused as scratch.
        pairs.swap(nextPairs);
    }

    void ReAddEverything() {
        for (uint32_t c = 0; c < colliders.size(); ++c) {
            // RefreshObject removes before it adds, so this alone forms the pairs of free
            // colliders and triggers anew; bodies follow in the second loop.
            if (colliders[c].alive) RefreshObject(c);
        }
        for (uint32_t b = 0; b < bodies.size(); ++b) {
            if (!bodies[b].alive) continue;
            RemoveBody(b);
            AddBody(b);
        }
    }
};

// --- ColliderShape ---

ColliderShape ColliderShape::Sphere(float radius) {
    // None of these constructors checks its sizes; CheckShape does so when the shape is handed to
    // a world. Fields of other shape types keep their defaults and are not looked at.
    ColliderShape s;
    s.type = ColliderShapeType::Sphere;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Box(glm::vec3 halfExtents) {
    ColliderShape s;
    s.type = ColliderShapeType::Box;
    s.halfExtents = halfExtents;
    return s;
}

ColliderShape ColliderShape::Capsule(float radius, float height, CapsuleAxis axis) {
    ColliderShape s;
    s.type = ColliderShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
}

ColliderShape ColliderShape::ConvexMesh(std::span<const glm::vec3> points) {
    ColliderShape s;
    s.type = ColliderShapeType::ConvexMesh;
    // The points are copied, so the caller's buffer may go away as soon as the shape exists.
    s.points.assign(points.begin(), points.end());
    return s;
}

// --- World settings ---

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
// Defaulted here and not in the header, because the unique_ptr needs the complete Impl to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) throw std::invalid_argument("PhysicsWorld::SetGravity: gravity must be finite");
    impl->world.setGravity(ToBt(gravity));
    // Bullet only passes a new gravity on to awake bodies in the world; every body must have it.
    for (uint32_t b = 0; b < impl->bodies.size(); ++b) {
        if (impl->bodies[b].alive) impl->ApplyGravity(b);
    }
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl->world.getGravity()); }

void PhysicsWorld::SetCollisionMatrix(const LayerCollisionMatrix& matrix) {
    // Adding everything again is costly, so a matrix equal to the current one is not applied.
    if (matrix == impl->matrix) return;
    impl->matrix = matrix;
    // Pairs the broadphase already holds would outlive the new rules; adding everything again
    // drops them, and the broadphase asks the filter afresh.
    impl->ReAddEverything();
}

const LayerCollisionMatrix& PhysicsWorld::CollisionMatrix() const { return impl->matrix; }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    CheckLayer(a, "PhysicsWorld::SetLayersCollide");
    CheckLayer(b, "PhysicsWorld::SetLayersCollide");
    // Works on a copy and passes it through SetCollisionMatrix, so a change of one pair of layers
    // also drops the outdated broadphase pairs.
    LayerCollisionMatrix matrix = impl->matrix;
    matrix.Set(a, b, collide);
    SetCollisionMatrix(matrix);
}

// --- Colliders ---

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
    // All checks come before a slot is taken, so a definition that is refused leaves the world as
    // it was.
    CheckShape(def.shape);
    CheckLayer(def.layer, "PhysicsWorld::CreateCollider");
    CheckPose(def.position, def.rotation, "PhysicsWorld::CreateCollider");
    const bool attach = !def.body.IsNull();
    if (attach && !impl->Find(def.body)) {
        throw std::invalid_argument("PhysicsWorld::CreateCollider: the body to attach to does not exist");
    }

    uint32_t c;
    // A freed slot is taken before the vector grows. Its generation was raised on destruction, so
    // handles to its former collider do not match the new one.
    if (!impl->freeColliders.empty()) {
        c = impl->freeColliders.back();
        impl->freeColliders.pop_back();
    } else {
        c = static_cast<uint32_t>(impl->colliders.size());
        impl->colliders.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots and would leave an earlier reference
    // dangling.
    ColliderSlot& col = impl->colliders[c];
    col.alive = true;
    // Slot numbers are reused and say nothing about age, so the creation order is kept separately.
    col.serial = impl->nextSerial++;
    SetShape(col, def.shape);
    col.object = std::make_unique<btCollisionObject>();
    col.object->setCollisionShape(col.shape.get());
    col.object->setUserIndex(static_cast<int>(c));
    col.object->setUserIndex2(kKindCollider);
    col.object->setFriction(kFriction);
    col.object->setRestitution(kRestitution);
    col.body = attach ? def.body.index : kNone;
    col.pose = ToBt(def.position, glm::normalize(def.rotation));
    col.layer = def.layer;
    col.isTrigger = def.isTrigger;
    col.enabled = def.enabled;
    col.inWorld = false;
    col.moves = false;

    // Puts a free collider or a trigger in the world. An attached solid one is left out here and
    // enters through RebuildBody below.
    impl->RefreshObject(c);
    if (attach) {
        impl->bodies[col.body].attached.push_back(c);
        if (!col.isTrigger) impl->RebuildBody(col.body);
    }
    return impl->IdOf(c);
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    ColliderSlot* col = impl->Find(id);
    if (!col) return;
    const uint32_t c = id.index;
    // First in line, while the slot still has the trigger flag and the generation that the exit
    // events need.
    impl->EndContactsOf(c);
    // Needs the shape and the pose, so it runs before either is touched. A trigger supports
    // nothing, and an inactive collider did not either.
    if (impl->Active(c) && !col->isTrigger) impl->WakeBodiesNearCollider(c);
    impl->RemoveObject(c);
    if (col->body != kNone) {
        const uint32_t b = col->body;
        auto& attached = impl->bodies[b].attached;
        attached.erase(std::remove(attached.begin(), attached.end(), c), attached.end());
        col->body = kNone;
        // The compound still points at this collider's shape; it must go before the shape does.
        if (!col->isTrigger) impl->RebuildBody(b);
    }
    // The object points at the shape, so it is released first.
    col->object.reset();
    col->shape.reset();
    col->alive = false;
    // Skips 0 when the counter wraps, as generation 0 means a null handle.
    col->generation = col->generation == std::numeric_limits<uint32_t>::max() ? 1 : col->generation + 1;
    impl->freeColliders.push_back(c);
}

bool PhysicsWorld::ColliderExists(ColliderId id) const { return impl->Find(id) != nullptr; }

bool PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderSlot* col = impl->Find(id);
    if (!col) return false;
    if (col->enabled == enabled) return true;
    const uint32_t c = id.index;
    if (!enabled) {
        // Both calls run before the flag changes: Active reads it, and would already report the
        // collider as gone.
        impl->EndContactsOf(c);
        if (impl->Active(c) && !col->isTrigger) impl->WakeBodiesNearCollider(c);
    }
    col->enabled = enabled;
    impl->RefreshObject(c);
    // A solid collider on a body joins or leaves the compound only by a rebuild; for the rest,
    // RefreshObject has done all that is needed.
    if (col->body != kNone && !col->isTrigger) impl->RebuildBody(col->body);
    return true;
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderSlot* col = impl->Find(id);
    return col && col->enabled;
}

bool PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    ColliderSlot* col = impl->Find(id);
    if (!col) return false;
    if (col->isTrigger == isTrigger) return true;
    const uint32_t c = id.index;
    impl->EndContactsOf(c);
    // A solid collider that becomes a trigger stops holding things up, so bodies resting on it
    // must wake.
    if (isTrigger && impl->Active(c)) impl->WakeBodiesNearCollider(c);
    col->isTrigger = isTrigger;
    impl->RefreshObject(c);
    // Needed in both directions, because the collider either leaves the compound or enters it.
    // Contacts ended above may be entered anew at the next step.
    if (col->body != kNone) impl->RebuildBody(col->body);
    return true;
}

bool PhysicsWorld::IsColliderTrigger(ColliderId id) const {
    const ColliderSlot* col = impl->Find(id);
    return col && col->isTrigger;
}

bool PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    CheckLayer(layer, "PhysicsWorld::SetColliderLayer");
    ColliderSlot* col = impl->Find(id);
    if (!col) return false;
    if (col->layer == layer) return true;
    col->layer = layer;
    // Stores the layer on the collider's own object and has its pairs judged again; the rebuild
    // then refreshes the body's childLayers. Trigger contacts are settled by the next step.
    impl->RefreshObject(id.index);
    if (col->body != kNone && !col->isTrigger) impl->RebuildBody(col->body);
    return true;
}

int PhysicsWorld::ColliderLayer(ColliderId id) const {
    const ColliderSlot* col = impl->Find(id);
    return col ? col->layer : 0;
}

bool PhysicsWorld::SetColliderShape(ColliderId id, const ColliderShape& shape) {
    CheckShape(shape);
    ColliderSlot* col = impl->Find(id);
    if (!col) return false;
    const uint32_t c = id.index;
    // Wakes whatever touched the old shape, since a smaller one may no longer support it.
    if (impl->Active(c) && !col->isTrigger) impl->WakeBodiesNearCollider(c);
    impl->RemoveObject(c);
    // The old shape is kept alive here because a body's compound still points at it until
    // RebuildBody has replaced that compound.
    std::unique_ptr<btCollisionShape> old = std::move(col->shape);
    SetShape(*col, shape);
    col->object->setCollisionShape(col->shape.get());
    impl->RefreshObject(c);
    if (col->body != kNone && !col->isTrigger) impl->RebuildBody(col->body);
    return true;  // `old` is released here, after nothing refers to it any more
}

bool PhysicsWorld::SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    CheckPose(position, rotation, "PhysicsWorld::SetColliderPose");
    ColliderSlot* col = impl->Find(id);
    if (!col) return false;
    const uint32_t c = id.index;
    col->pose = ToBt(position, glm::normalize(rotation));
    if (col->body != kNone && !col->isTrigger) {
        BodySlot& body = impl->bodies[col->body];
        const auto it = std::find(body.children.begin(), body.children.end(), c);
        // A disabled collider is not in the compound. Its pose has been stored above and is used
        // when a later rebuild brings it back.
        if (it != body.children.end()) {
            // Moves a single child in place, which spares a full rebuild. The last argument has
            // the compound recompute its bounds, and the body's entry in the broadphase is updated
            // after it.
            body.compound->updateChildTransform(static_cast<int>(it - body.children.begin()), col->pose, true);
            if (body.inWorld) impl->world.updateSingleAabb(body.rigidBody.get());
            body.rigidBody->activate(true);
        }
        return true;
    }
    if (!col->moves) {
        // Bodies resting on it notice the first move this way; Bullet wakes what a kinematic object
        // touches from then on.
        if (col->inWorld && !col->isTrigger) impl->WakeBodiesNear(*col->object);
        col->moves = true;
        // Takes the object out and adds it again as kinematic at the new pose. Later moves take
        // the shorter path below, which only shifts the object.
        impl->RefreshObject(c);
        return true;
    }
    const btTransform t = impl->WorldTransformOf(c);
    col->object->setWorldTransform(t);
    col->object->setInterpolationWorldTransform(t);
    if (col->inWorld) impl->world.updateSingleAabb(col->object.get());
    ++impl->moversThisStep;
    return true;
}

BodyPose PhysicsWorld::ColliderWorldPose(ColliderId id) const {
    // A stale handle gives the default pose: the origin without rotation.
    if (!impl->Find(id)) return {};
    return ToPose(impl->WorldTransformOf(id.index));
}

bool PhysicsWorld::AttachCollider(ColliderId id, BodyId bodyId, glm::vec3 localPosition, glm::quat localRotation) {
    CheckPose(localPosition, localRotation, "PhysicsWorld::AttachCollider");
    ColliderSlot* col = impl->Find(id);
    if (!col || !impl->Find(bodyId)) return false;
    const uint32_t c = id.index;
    // Takes the collider out of its former body's compound first. Attaching again to the same body
    // goes this way too, so it does not appear twice in `attached`.
    if (col->body != kNone) DetachCollider(id);
    if (impl->Active(c) && !col->isTrigger) impl->WakeBodiesNearCollider(c);
    col->body = bodyId.index;
    // The given local pose is used as it is; the collider does not keep the place it had in the
    // world.
    col->pose = ToBt(localPosition, glm::normalize(localRotation));
    // Must come before RebuildBody, which makes the compound from this list.
    impl->bodies[bodyId.index].attached.push_back(c);
    impl->RefreshObject(c);
    if (!col->isTrigger) impl->RebuildBody(bodyId.index);
    return true;
}

bool PhysicsWorld::DetachCollider(ColliderId id) {
    ColliderSlot* col = impl->Find(id);
    if (!col) return false;
    if (col->body == kNone) return true;
    const uint32_t c = id.index;
    const uint32_t b = col->body;
    // Worked out while the body is still known, so the collider stays where it was: a pose of (0,
    // 1, 0) on a body at (5, 0, 0) becomes (5, 1, 0).
    col->pose = impl->WorldTransformOf(c);
    auto& attached = impl->bodies[b].attached;
    attached.erase(std::remove(attached.begin(), attached.end(), c), attached.end());
    col->body = kNone;
    impl->RefreshObject(c);
    // Until this rebuild the body's compound still contains the collider, which RefreshObject has
    // already put in the world by itself.
    if (!col->isTrigger) impl->RebuildBody(b);
    return true;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    const ColliderSlot* col = impl->Find(id);
    return col && col->body != kNone ? impl->BodyIdOf(col->body) : BodyId{};
}

// --- Rigid bodies ---

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    // As with colliders, a refused definition throws before a slot is taken.
    CheckLayer(def.layer, "PhysicsWorld::CreateBody");
    CheckPose(def.position, def.rotation, "PhysicsWorld::CreateBody");
    if (!Finite(def.mass) || def.mass <= 0.0f) throw std::invalid_argument("PhysicsWorld::CreateBody: mass must be > 0");
    const auto unit = [](float v) { return Finite(v) && v >= 0.0f && v <= 1.0f; };
    if (!unit(def.linearDamping) || !unit(def.angularDamping)) {
        throw std::invalid_argument("PhysicsWorld::CreateBody: damping must lie within 0 to 1");
    }

    uint32_t b;
    if (!impl->freeBodies.empty()) {
        b = impl->freeBodies.back();
        impl->freeBodies.pop_back();
    } else {
        b = static_cast<uint32_t>(impl->bodies.size());
        impl->bodies.emplace_back();
    }
    BodySlot& body = impl->bodies[b];
    body.alive = true;
    body.mass = def.mass;
    body.kinematic = def.isKinematic;
    body.useGravity = def.useGravity;
    body.enabled = def.enabled;
    body.layer = def.layer;
    body.inWorld = false;
    body.attached.clear();
    body.children.clear();

    // Without a motion state, Bullet keeps the pose in the body alone, where SetBodyPose and
    // GetBodyPose reach it directly. The empty shape serves until colliders are attached.
    btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, &impl->emptyShape);
    info.m_startWorldTransform = ToBt(def.position, glm::normalize(def.rotation));
    info.m_linearDamping = def.linearDamping;
    info.m_angularDamping = def.angularDamping;
    info.m_friction = kFriction;
    info.m_restitution = kRestitution;
    // Bullet's default thresholds (0.8 m/s) would put a slowly sliding piece to sleep mid-slide.
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    body.rigidBody = std::make_unique<btRigidBody>(info);
    body.rigidBody->setUserIndex(static_cast<int>(b));
    body.rigidBody->setUserIndex2(kKindBody);
    body.rigidBody->setUserIndex3(def.layer);
    impl->ApplyMotionType(b);
    // Gives the new body its empty compound, its mass for the chosen motion type and its gravity,
    // and adds it to the world if it is enabled.
    impl->RebuildBody(b);
    return impl->BodyIdOf(b);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodySlot* body = impl->Find(id);
    if (!body) return;
    const uint32_t b = id.index;
    if (body->inWorld) impl->WakeBodiesNear(*body->rigidBody);
    // The colliders stay where the body left them, on their own.
    const std::vector<uint32_t> attached = body->attached;
    for (const uint32_t c : attached) {
        ColliderSlot& col = impl->colliders[c];
        // The world pose depends on the rigid body, so it is worked out before that is released
        // below.
        col.pose = impl->WorldTransformOf(c);
        col.body = kNone;
    }
    body->attached.clear();
    impl->RemoveBody(b);
    // Runs after the body is out of the world, so its solid colliders do not overlap with their
    // former compound. Enabled colliders enter on their own, even if the body was disabled.
    for (const uint32_t c : attached) impl->RefreshObject(c);
    body->rigidBody.reset();
    body->compound.reset();
    body->children.clear();
    body->alive = false;
    body->generation = body->generation == std::numeric_limits<uint32_t>::max() ? 1 : body->generation + 1;
    impl->freeBodies.push_back(b);
}

bool PhysicsWorld::BodyExists(BodyId id) const { return impl->Find(id) != nullptr; }

bool PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodySlot* body = impl->Find(id);
    if (!body) return false;
    if (body->enabled == enabled) return true;
    const uint32_t b = id.index;
    if (!enabled) {
        // Each attached collider loses its contacts with the body, triggers and solid ones alike.
        for (const uint32_t c : body->attached) impl->EndContactsOf(c);
        if (body->inWorld) impl->WakeBodiesNear(*body->rigidBody);
        impl->RemoveBody(b);
    }
    // Set before AddBody, which refuses a disabled body, and before the colliders are refreshed,
    // as Active reads it.
    body->enabled = enabled;
    if (enabled) {
        impl->AddBody(b);
        body->rigidBody->activate(true);
    }
    for (const uint32_t c : body->attached) impl->RefreshObject(c);
    return true;
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    const BodySlot* body = impl->Find(id);
    return body && body->enabled;
}

bool PhysicsWorld::SetBodyKinematic(BodyId id, bool isKinematic) {
    BodySlot* body = impl->Find(id);
    if (!body) return false;
    if (body->kinematic == isKinematic) return true;
    const uint32_t b = id.index;
    // The filter judged the existing pairs by the old motion type, so the body goes out and comes
    // back once flags and mass are changed.
    impl->RemoveBody(b);
    body->kinematic = isKinematic;
    impl->ApplyMotionType(b);
    impl->ApplyMass(b);
    impl->AddBody(b);
    return true;
}

bool PhysicsWorld::IsBodyKinematic(BodyId id) const {
    const BodySlot* body = impl->Find(id);
    return body && body->kinematic;
}

bool PhysicsWorld::SetBodyUseGravity(BodyId id, bool useGravity) {
    BodySlot* body = impl->Find(id);
    if (!body) return false;
    body->useGravity = useGravity;
    impl->ApplyGravity(id.index);
    // A sleeping body is not simulated, so without waking it would keep hanging or lying where it
    // is.
    body->rigidBody->activate(true);
    return true;
}

bool PhysicsWorld::BodyUsesGravity(BodyId id) const {
    const BodySlot* body = impl->Find(id);
    return body && body->useGravity;
}

bool PhysicsWorld::SetBodyMass(BodyId id, float mass) {
    if (!Finite(mass) || mass <= 0.0f) throw std::invalid_argument("PhysicsWorld::SetBodyMass: mass must be > 0");
    BodySlot* body = impl->Find(id);
    if (!body) return false;
    body->mass = mass;
    // A kinematic body keeps a Bullet mass of 0 here; the new value takes effect when it turns
    // dynamic.
    impl->ApplyMass(id.index);
    return true;
}

float PhysicsWorld::BodyMass(BodyId id) const {
    const BodySlot* body = impl->Find(id);
    // Gives the mass that was set, also for a kinematic body.
    return body ? body->mass : 0.0f;
}

bool PhysicsWorld::SetBodyLayer(BodyId id, int layer) {
    CheckLayer(layer, "PhysicsWorld::SetBodyLayer");
    BodySlot* body = impl->Find(id);
    if (!body) return false;
    if (body->layer == layer) return true;
    body->layer = layer;
    // Removing and adding has the solid contacts judged by the new layer, which AddBody writes
    // into the rigid body. The layers of the attached colliders stay as they are.
    impl->RemoveBody(id.index);
    impl->AddBody(id.index);
    return true;
}

bool PhysicsWorld::SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    CheckPose(position, rotation, "PhysicsWorld::SetBodyPose");
    BodySlot* body = impl->Find(id);
    if (!body) return false;
    btRigidBody& rb = *body->rigidBody;
    const btTransform t = ToBt(position, glm::normalize(rotation));
    rb.setWorldTransform(t);
    // A kinematic body keeps its interpolation pose, from which the step derives the velocity it
    // hands on to what it pushes.
    if (!body->kinematic) rb.setInterpolationWorldTransform(t);
    // Velocities are kept; the body is woken so that it can fall or slide on from its new place.
    rb.activate(true);
    if (body->inWorld) impl->world.updateSingleAabb(&rb);
    // Follows the change of the body's transform, from which the poses of its triggers are
    // composed.
    impl->FollowBody(id.index);
    return true;
}

BodyPose PhysicsWorld::GetBodyPose(BodyId id) const {
    const BodySlot* body = impl->Find(id);
    return body ? ToPose(body->rigidBody->getWorldTransform()) : BodyPose{};
}

bool PhysicsWorld::SetBodyVelocity(BodyId id, glm::vec3 velocity) {
    if (!Finite(velocity)) throw std::invalid_argument("PhysicsWorld::SetBodyVelocity: velocity must be finite");
    BodySlot* body = impl->Find(id);
    if (!body || body->kinematic) return false;
    body->rigidBody->setLinearVelocity(ToBt(velocity));
    // A sleeping body would ignore the new velocity until something else woke it.
    body->rigidBody->activate(true);
    return true;
}

glm::vec3 PhysicsWorld::BodyVelocity(BodyId id) const {
    const BodySlot* body = impl->Find(id);
    return body ? ToGlm(body->rigidBody->getLinearVelocity()) : glm::vec3(0.0f);
}

bool PhysicsWorld::SetBodyAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
    if (!Finite(angularVelocity)) {
        throw std::invalid_argument("PhysicsWorld::SetBodyAngularVelocity: angular velocity must be finite");
    }
    BodySlot* body = impl->Find(id);
    if (!body || body->kinematic) return false;
    body->rigidBody->setAngularVelocity(ToBt(angularVelocity));
    body->rigidBody->activate(true);
    return true;
}

glm::vec3 PhysicsWorld::BodyAngularVelocity(BodyId id) const {
    const BodySlot* body = impl->Find(id);
    return body ? ToGlm(body->rigidBody->getAngularVelocity()) : glm::vec3(0.0f);
}

bool PhysicsWorld::AddVelocityChange(BodyId id, glm::vec3 deltaVelocity) {
    BodySlot* body = impl->Find(id);
    if (!body || body->kinematic) return false;
    // Goes through SetBodyVelocity for its finite check and the waking. A velocity of (1, 0, 0)
    // and a change of (0, 2, 0) give (1, 2, 0).
    return SetBodyVelocity(id, ToGlm(body->rigidBody->getLinearVelocity()) + deltaVelocity);
}

bool PhysicsWorld::AddAngularVelocityChange(BodyId id, glm::vec3 deltaAngularVelocity) {
    BodySlot* body = impl->Find(id);
    if (!body || body->kinematic) return false;
    return SetBodyAngularVelocity(id, ToGlm(body->rigidBody->getAngularVelocity()) + deltaAngularVelocity);
}

bool PhysicsWorld::AddImpulse(BodyId id, glm::vec3 impulse) {
    BodySlot* body = impl->Find(id);
    if (!body || body->kinematic) return false;
    // An impulse of 10 on a 2 kg body changes its velocity by 5 m/s. CreateBody and SetBodyMass
    // refuse a mass of 0, so the division holds.
    return AddVelocityChange(id, impulse / body->mass);
}

bool PhysicsWorld::AddAngularImpulse(BodyId id, glm::vec3 angularImpulse) {
    if (!Finite(angularImpulse)) throw std::invalid_argument("PhysicsWorld::AddAngularImpulse: must be finite");
    BodySlot* body = impl->Find(id);
    if (!body || body->kinematic) return false;
    // Bullet applies the body's inertia here, so the spin gained depends on mass and shape, unlike
    // with AddAngularVelocityChange.
    body->rigidBody->applyTorqueImpulse(ToBt(angularImpulse));
    body->rigidBody->activate(true);
    return true;
}

bool PhysicsWorld::AddExplosionImpulse(BodyId id, float force, glm::vec3 centre, float radius, float upwardsModifier) {
    if (!Finite(force) || !Finite(centre) || !Finite(radius) || radius < 0.0f || !Finite(upwardsModifier)) {
        throw std::invalid_argument("PhysicsWorld::AddExplosionImpulse: arguments must be finite, the radius >= 0");
    }
    BodySlot* body = impl->Find(id);
    if (!body || body->kinematic) return false;
    const glm::vec3 position = ToGlm(body->rigidBody->getWorldTransform().getOrigin());
    const float distance = glm::length(position - centre);
    // A body out of range is a success without a push, not an error. A radius of 0 means no range
    // limit and no falloff.
    if (radius > 0.0f && distance > radius) return true;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; the falloff used the real one. With the centre
    // at the origin, a body at (3, 0, 0), modifier 4, radius 6 and force 100, the falloff is 0.5,
    // the direction (0.6, 0.8, 0) and the impulse (30, 40, 0).
    const glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body right at the lowered centre has no direction to be pushed in, and dividing by its
    // length would give no usable value.
    if (length <= 1e-6f) return true;
    return AddImpulse(id, away / length * (force * falloff));
}

// --- Stepping ---

void PhysicsWorld::Step(float dt) {
    // Written so that NaN is turned away as well. MovedBodies and the queued events then stay as
    // they were.
    if (!(dt > 0.0f) || !Finite(dt)) return;
    // No sub-steps: the caller already steps at the fixed rate, and Bullet's own clock would only
    // blur when things happen.
    impl->world.stepSimulation(dt, 0, dt);
    // The movers counted before this step choose the search for the next one.
    impl->broadphase.m_deferedcollide = impl->moversThisStep > Impl::kMoversForOneSearch;
    impl->moversThisStep = 0;
    impl->movedBodies.clear();
    for (uint32_t b = 0; b < impl->bodies.size(); ++b) {
        BodySlot& body = impl->bodies[b];
        // Kinematic bodies are left out because their owner moves them, and sleeping ones because
        // they stand still. An awake body is listed even if it hardly moved.
        if (!body.alive || !body.inWorld || body.kinematic || !body.rigidBody->isActive()) continue;
        impl->movedBodies.push_back(impl->BodyIdOf(b));
        // Bullet refreshes bounds before it moves the bodies within a step, so without this the
        // trigger search and later queries would use outdated bounds.
        impl->world.updateSingleAabb(body.rigidBody.get());
        impl->FollowBody(b);
    }
    // Comes last, when bodies and the triggers riding on them are in their final places with
    // current bounds.
    impl->TrackTriggers();
}

std::span<const BodyId> PhysicsWorld::MovedBodies() const { return impl->movedBodies; }

// A view of the live list: it must not be held across a step or a change that ends contacts,
// either of which may append to it.
std::span<const TriggerEvent> PhysicsWorld::TriggerEvents() const { return impl->events; }

void PhysicsWorld::ClearTriggerEvents() { impl->events.clear(); }

bool PhysicsWorld::InTriggerContact(ColliderId a, ColliderId b) const {
    const TriggerPair key = a.index < b.index ? TriggerPair{a, b} : TriggerPair{b, a};
    // The search goes by slots only; the comparison that follows checks generations, so a stale
    // handle reports no contact.
    const auto it = std::lower_bound(impl->pairs.begin(), impl->pairs.end(), key);
    return it != impl->pairs.end() && *it == key;
}

// --- Queries ---

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                           QueryTriggers triggers) const {
    const float length = glm::length(direction);
    // The negated test on maxDistance also turns away NaN. An infinite distance passes and is cut
    // to kMaxRayDistance below.
    if (!Finite(origin) || !Finite(length) || length <= 1e-12f || !(maxDistance > 0.0f) || mask == 0) return false;
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kMaxRayDistance);

    // The broadphase walks its tree along the ray and offers every object whose bounds it crosses;
    // the nearest hit so far shortens the walk.
    struct Caster final : btBroadphaseRayCallback {
        const Impl* impl = nullptr;
        LayerMask mask = 0;
        bool hitTriggers = true;
        btVector3 origin, direction;
        float reach = 0.0f;
        uint32_t collider = kNone;
        btVector3 normal{0.0f, 0.0f, 0.0f};

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!impl->MayMatch(object, mask, hitTriggers)) return true;
            impl->ForEachColliderOf(object, [&](uint32_t c, const btTransform& t) {
                if (!impl->Accepts(c, mask, hitTriggers)) return;
                btVector3 n;
                const float distance = impl->RayCollider(c, t, origin, direction, m_lambda_max, n);
                // A negative distance is a miss. With two hits at the same distance, the one found
                // first stays.
                if (distance < 0.0f || distance >= m_lambda_max) return;
                // Becomes the limit for the colliders that follow, and after the walk it is the
                // distance of the nearest hit.
                m_lambda_max = distance;
                collider = c;
                normal = n;
            });
            return true;
        }
    } caster;
    caster.impl = impl.get();
    caster.mask = mask;
    caster.hitTriggers = triggers == QueryTriggers::Hit;
    caster.origin = ToBt(origin);
    caster.direction = ToBt(unit);
    for (int i = 0; i < 3; ++i) {
        // The tree walk divides by the direction through this inverse. An axis the ray does not
        // move along gets a huge number in place of a division by 0.
        caster.m_rayDirectionInverse[i] = unit[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[i];
        caster.m_signs[i] = caster.m_rayDirectionInverse[i] < 0.0f;
    }
    // The direction has unit length, so this limit and the distances compared with it are in world
    // units.
    caster.m_lambda_max = reach;
    const btVector3 to = caster.origin + caster.direction * reach;
    impl->broadphase.rayTest(caster.origin, to, caster);
    if (caster.collider == kNone) return false;

    hit.distance = caster.m_lambda_max;
    hit.point = origin + unit * hit.distance;
    const float normalLength = caster.normal.length();
    // Should the normal have no length, the hit faces straight back along the ray, so callers
    // still get a unit vector.
    hit.normal = normalLength > 0.0f ? ToGlm(caster.normal / normalLength) : -unit;
    hit.collider = impl->IdOf(caster.collider);
    return true;
}

int PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask, std::span<ColliderId> results,
                                QueryTriggers triggers) const {
    if (results.empty() || mask == 0 || !Finite(centre) || !Finite(radius) || radius < 0.0f) return 0;
    // A sphere of radius 0 asks what contains the point; the hull test needs some size to work with.
    impl->CollectTouchingSphere(ToBt(centre), std::max(radius, 1e-4f), mask, triggers == QueryTriggers::Hit, nullptr);

    auto& ordered = impl->ordered;
    ordered.clear();
    for (const uint32_t c : impl->found) ordered.emplace_back(impl->colliders[c].serial, c);
    // No more than the caller has room for. A full result does not tell whether further colliders
    // touched the sphere.
    const size_t count = std::min(ordered.size(), results.size());
    // Sorts by serial, the first part of each pair, and only as far as needed: with 10 found and
    // room for 4, the 4 oldest come out in order.
    std::partial_sort(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(count), ordered.end());
    for (size_t i = 0; i < count; ++i) results[i] = impl->IdOf(ordered[i].second);
    return static_cast<int>(count);
}

}  // namespace Engine
