#pragma once
// The small value types of the physics world: handles, layers, collider shapes and the results
// of queries and trigger tracking. Units are metres, seconds and kilograms; coordinates are the
// engine's (left-handed, +Y up, +Z forward).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// A handle is a slot number plus the slot's generation. Destroying what a handle names bumps the
// generation, so an old handle reads as stale instead of reaching whatever reuses the slot.
// Live slots never have generation 0, so a default-made handle is null.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

// Layers 0 to 31; a mask has bit `layer` set for every layer it includes.
inline constexpr int kLayerCount = 32;
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFF'FFFFu;

// The mask of one layer; 0 for a number outside 0 to 31.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

// Whether ray casts and overlap queries report trigger colliders. Like solid colliders they do
// by default, so a trigger volume on a damageable layer is found by the shooters' queries.
enum class QueryTriggers { Hit, Ignore };

enum class ColliderShapeType { Sphere, Box, Capsule, ConvexMesh };

// The axis a capsule's length runs along, in the collider's own frame.
enum class CapsuleAxis { X, Y, Z };

// A collider's shape in its own frame, in world units (callers apply any scale themselves).
// Build one with the named constructors; the physics world rejects non-positive or non-finite
// sizes.
struct ColliderShape {
    ColliderShapeType type = ColliderShapeType::Sphere;
    float radius = 0.5f;                  // sphere and capsule
    glm::vec3 halfExtents{0.5f};          // box
    float height = 2.0f;                  // capsule: end to end, both caps included
    CapsuleAxis axis = CapsuleAxis::Y;    // capsule
    std::vector<glm::vec3> points;        // convex mesh: the hull is the convex hull of these

    static ColliderShape Sphere(float radius);
    static ColliderShape Box(glm::vec3 halfExtents);
    // A height below twice the radius is taken as a sphere of that radius.
    static ColliderShape Capsule(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y);
    // Needs at least one point; four or more that are not coplanar give a solid.
    static ColliderShape ConvexMesh(std::span<const glm::vec3> points);
};

// Everything a new collider needs. A collider either stands on its own in the world (static, or
// moved by its owner with SetColliderPose), or is attached to a body and moves with it.
struct ColliderDef {
    ColliderShape shape;
    BodyId body{};                                 // null: a collider of its own
    glm::vec3 position{0.0f};                      // in the world, or relative to `body`
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};    // likewise
    int layer = 0;                                 // 0 to 31
    bool isTrigger = false;
    bool enabled = true;
};

// Everything a new rigid body needs. Its solid colliders are attached afterwards; a body without
// any still falls and moves, but touches nothing.
struct BodyDef {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 1.0f;            // kg, > 0; a kinematic body ignores it until it turns dynamic
    bool isKinematic = false;     // moved only by its owner, pushes dynamic bodies, never pushed
    bool useGravity = true;
    float linearDamping = 0.0f;   // per second, 0 to 1
    float angularDamping = 0.05f; // per second, 0 to 1
    int layer = 0;                // the layer the collision matrix applies to its contacts
    bool enabled = true;
};

struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};    // of the surface hit, unit length
    float distance = 0.0f;     // from the ray's origin
    ColliderId collider{};
};

enum class TriggerEventType { Enter, Exit };

// One change of a trigger contact. `trigger` is the trigger collider of the pair (the one with the
// lower slot when both are triggers); `other` is the collider that entered or left it.
struct TriggerEvent {
    TriggerEventType type = TriggerEventType::Enter;
    ColliderId trigger{};
    ColliderId other{};
};

}  // namespace Engine
