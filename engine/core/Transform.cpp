/*
 * Keeps local position, rotation and scale, and derives world values by walking up the chain of
 * parents. World position and rotation are cached: MarkWorldStale spreads staleness down to the
 * children, RefreshWorld clears it from the top down, and the getters recompute what is asked for.
 * World setters convert into the parent's space and store local values. The Rotation functions
 * convert between degrees, quaternions and look directions, with +Z as forward.
 */
#include "engine/core/Transform.h"

#include "engine/core/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // A cycle would leave the upward walks, such as Root and LossyScale, without an end.
    if (newParent == this || (newParent && newParent->IsChildOf(*this)))
        throw std::invalid_argument("a transform cannot become a child of itself or of its own child");
    // Read before detaching, because these world values still depend on the old parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    GetRuntime().HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3{1.0f};
        // World scale 6 under a parent of scale 2 becomes local 3. On an axis where the parent's
        // scale is 0 nothing can be divided, so the world value is stored as it is.
        localScale = glm::vec3{parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                               parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                               parentScale.z != 0 ? scale.z / parentScale.z : scale.z};
    }
    Changed();

    Runtime& runtime = GetRuntime();
    GameObject& object = GetGameObject();
    Scene& targetScene = parent ? parent->GetGameObject().GetScene() : runtime.ActiveScene();
    // An object that loses its parent stays in the scene it was in; only a new parent in another
    // scene moves it.
    if (parent && &object.GetScene() != &targetScene) runtime.MoveToScene(object, targetScene);
    if (!object.constructing) runtime.RefreshActivity(object);
}

void Transform::DetachFromParent() {
    if (!parent) return;
    std::erase(parent->children, this);
    parent = nullptr;
    MarkWorldStale();
    GetRuntime().HierarchyChanged();
}

void Transform::MarkWorldStale() {
    // A stale transform has only stale descendants, so the walk can stop here. RefreshWorld keeps
    // that true by refreshing the parents first.
    if (worldStale) return;
    worldStale = true;
    for (Transform* child : children) child->MarkWorldStale();
}

void Transform::RefreshWorld() const {
    if (!worldStale) return;
    if (parent) parent->RefreshWorld();
    worldStale = false;
    worldPositionKept = false;
    worldRotationKept = false;
}

size_t Transform::SiblingIndex() const {
    if (!parent) return 0;
    const auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<size_t>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent) return;
    std::vector<Transform*>& siblings = parent->children;
    // The index counts places after this removal: of A, B, C, moving A to 1 gives B, A, C. Too
    // large an index means the end.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
    GetRuntime().HierarchyChanged();
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children)
        if (child->GetGameObject().Name() == childName) return child;
    return nullptr;
}

// Takes one name per step, so "a/b" is child b of child a; an empty path gives this transform.
// Only the first child of a given name is followed.
Transform* Transform::FindPath(std::string_view path) {
    Transform* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent) at = at->parent;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent)
        if (at == &ancestor) return true;
    return false;
}

void Transform::SetLocalRotation(glm::quat value) {
    localRotation = glm::normalize(value);
    Changed();
}

glm::vec3 Transform::LocalEulerAngles() const { return Rotation::ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    // The same angles give the same rotation to the bit, so there is nothing to do.
    // Bits, not values, so that -0 and +0 count as different: whether a zero's sign can reach the
    // rotation is not worth the doubt.
    auto sameBits = [](glm::vec3 a, glm::vec3 b) {
        return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
               std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
               std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
    };
    if (lastEulerVersion != 0 && lastEulerVersion == version && sameBits(degrees, lastEulerAngles)) return;
    SetLocalRotation(Rotation::FromEuler(degrees));
    lastEulerAngles = degrees;
    // Stored after SetLocalRotation, so it marks the state these angles produced; once the version
    // has moved on, the same angles are computed again.
    lastEulerVersion = version;
}

glm::vec3 Transform::Position() const {
    if (!parent) return localPosition;
    RefreshWorld();
    if (!worldPositionKept) {
        worldPosition = parent->TransformPoint(localPosition);
        worldPositionKept = true;
    }
    return worldPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    Changed();
}

glm::quat Transform::Rotation() const {
    if (!parent) return localRotation;
    RefreshWorld();
    if (!worldRotationKept) {
        worldRotation = parent->Rotation() * localRotation;
        worldRotationKept = true;
    }
    return worldRotation;
}

void Transform::SetRotation(glm::quat world) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return Rotation::ToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Rotation::FromEuler(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

// Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it is
// only an approximation.
glm::vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3{0, 0, 1}; }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3{1, 0, 0}; }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3{0, 1, 0}; }

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4{1.0f}, localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4{1.0f}, localScale);
    return parent ? parent->LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

// Each level applies scale, then rotation, then translation: the same as the matrices of
// LocalToWorld, without building and inverting them (positions are asked for every frame).
glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // With position 1, scale 2 and no rotation, local x 3 becomes 1 + 2 * 3 = 7.
    const glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Undoes the steps in reverse, outermost parent first: x 7 gives (7 - 1) / 2 = 3. An axis of
    // scale 0 is left undivided.
    const glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
    return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y), divide(unrotated.z, localScale.z)};
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }

// Multiplying on the right turns about the transform's own axes, not the parent's.
void Transform::Rotate(glm::vec3 degrees) { SetLocalRotation(localRotation * Rotation::FromEuler(degrees)); }

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 direction = target - Position();
    // Compares the squared distance: closer than 1e-6 there is no direction to look in, and the
    // rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Rotation::LookRotation(direction, worldUp));
}

namespace Rotation {

glm::quat AngleAxis(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

namespace {
// AngleAxis about an axis already of unit length, whose normalising changes no bit of it. Most
// turns of a figure's joints are about one axis: the sine of a zero half angle is that zero (of
// its sign) and its cosine is 1, exactly, so a zero turn needs no trigonometry.
glm::quat AboutUnitAxis(float degrees, glm::vec3 unitAxis) {
    if (degrees == 0.0f) return glm::quat{1.0f, unitAxis * (glm::radians(degrees) * 0.5f)};
    return glm::angleAxis(glm::radians(degrees), unitAxis);
}
}  // namespace

glm::quat FromEuler(glm::vec3 degrees) {
    // A vector is turned about z first, then x, then y; ToEuler's formulas rely on this order.
    return AboutUnitAxis(degrees.y, {0, 1, 0}) * AboutUnitAxis(degrees.x, {1, 0, 0}) * AboutUnitAxis(degrees.z, {0, 0, 1});
}

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -90 becomes 270 here. A tiny negative value plus 360 can round to
    // 360 itself, which the next test folds to 0.
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

glm::vec3 ToEuler(glm::quat rotation) {
    // For R = Ry * Rx * Rz: m[2][1] = -sin x; m[2][0] / m[2][2] give y; m[0][1] / m[1][1] give z
    // (glm indexes [column][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin covers only -90 to 90, so angles may come back in another form: (100, 0, 0) reads as
    // (80, 180, 180), the same rotation.
    float x = std::asin(sinX);
    float y, z;
    // Both arguments of each atan2 carry the factor cos x; beyond about 89.7 degrees it is so
    // small that rounding would spoil the angles.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined; put it all into y.
        z = 0.0f;
        // (90, 50, 20) reads back as (90, 30, 0), and (-90, 50, 20) as (270, 70, 0).
        y = sinX > 0 ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat{1, 0, 0, 0};
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // Forward parallel to up: any right angle will do; pick one that is stable.
        right = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3{0, 1, 0} : glm::vec3{1, 0, 0}, f);
    }
    right = glm::normalize(right);
    // Replaces the given up, which may lean towards forward, so that the three columns are at
    // right angles as quat_cast needs.
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3{right, trueUp, f}));
}

float Angle(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, so the sign is dropped and the result lies in 0 to 180. For
    // a quarter turn the dot is 0.7071, its acos 45 degrees, doubled 90.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 1e-4f) return to;
    // From 90 degrees apart with a limit of 30, slerp goes a third of the way; the cap of 1 keeps
    // a larger limit from passing the goal.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Rotation

}  // namespace Engine
