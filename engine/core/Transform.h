#pragma once
// Position, rotation and scale of a game object, relative to its parent.
//
// Coordinates are left-handed: +X right, +Y up, +Z forward. Euler angles are in degrees and are
// applied Z first, then X, then Y; a positive turn about Y takes +Z towards +X, a positive turn
// about X tilts +Z down. Children are kept in the order they were attached.
//
// The world position and rotation are kept once worked out, until this transform or one above it
// changes (its local values or its parent): a change marks the transform and everything below it
// stale, stopping at a transform already stale, because below a stale one all are stale. The
// values kept are the very ones the walk up the parents gives, to the last bit.

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace Engine {

class Transform final : public Component {
public:
    Transform* Parent() const { return parent; }
    // Attaches to `newParent` (nullptr: top level of the scene). With `worldPositionStays` the
    // world position, rotation and scale are kept, otherwise the local ones.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    Transform& GetChild(size_t index) const { return *children.at(index); }
    size_t SiblingIndex() const;
    // Moves this transform to place `index` among its parent's children (past the end: the last
    // place), which is the order they are drawn and walked in. Nothing for a top-level transform.
    void SetSiblingIndex(size_t index);
    // A direct child by name, or nullptr.
    Transform* Find(std::string_view childName) const;
    // A descendant by its path of names from here ("Hips/LeftArm"); "" is this transform itself.
    // Nullptr when a name on the way is missing.
    Transform* FindPath(std::string_view path);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 value) { localPosition = value; Changed(); }
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat value);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 value) { localScale = value; Changed(); }
    glm::vec3 LocalEulerAngles() const;
    // Setting the Euler angles last set, with nothing changed since, changes nothing (not even
    // Version): animations hold many joints still from frame to frame.
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);
    // The world scale, ignoring any shear from rotated, non-uniformly scaled parents.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;  // world +Z of this transform
    glm::vec3 Right() const;    // world +X
    glm::vec3 Up() const;       // world +Y

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;  // rotation only
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;

    void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns by Euler angles in degrees about the local axes.
    void Rotate(glm::vec3 degrees);
    // Turns so that Forward points at `target`; nothing happens when it is at the same place.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    // Grows whenever this transform's local values change; lets mirrors (physics) notice edits.
    uint64_t Version() const { return version; }

private:
    friend class GameObject;
    friend class Runtime;
    void Changed() {
        ++version;
        MarkWorldStale();
    }
    void DetachFromParent();
    // Forgets the world pose kept here and below (nothing below a transform already stale).
    void MarkWorldStale();
    // Makes this transform and those above it trust their kept world values again, dropping the
    // ones kept before they went stale.
    void RefreshWorld() const;

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    uint64_t version = 0;
    // The kept world pose: worldStale means none of it may be trusted; below a stale transform
    // every transform is stale too.
    mutable glm::vec3 worldPosition{0.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldStale = true;
    mutable bool worldPositionKept = false;
    mutable bool worldRotationKept = false;
    // The Euler angles of the last SetLocalEulerAngles and the version it left, while nothing
    // else has changed this transform; version 0 is before any.
    glm::vec3 lastEulerAngles{0.0f};
    uint64_t lastEulerVersion = 0;
};

// Rotation math shared by the engine, the game and the tests.
namespace Rotation {
// Quaternion of Euler angles in degrees (Z, then X, then Y).
glm::quat FromEuler(glm::vec3 degrees);
// Euler angles in degrees, each in [0, 360).
glm::vec3 ToEuler(glm::quat rotation);
// The rotation that turns +Z to `forward` and keeps +Y as close to `up` as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
// Rotation by `degrees` about `axis`.
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Turns `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);
float Angle(glm::quat a, glm::quat b);  // degrees between two rotations
}  // namespace Rotation

}  // namespace Engine

#include "engine/core/GameObject.h"


template <class T>
T* Engine::Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

template <class T>
T* Engine::GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy)
        if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform->Children())
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void Engine::GameObject::GetComponentsInChildren(std::vector<T*>& result, bool includeInactive) const {
    if (includeInactive || activeInHierarchy) GetComponents<T>(result);
    for (Transform* child : transform->Children())
        child->GetGameObject().GetComponentsInChildren<T>(result, includeInactive);
}

template <class T>
T* Engine::GameObject::GetComponentInParent() const {
    for (const Transform* at = transform; at; at = at->Parent())
        if (T* found = at->GetGameObject().GetComponent<T>()) return found;
    return nullptr;
}
