/*
 * Describes an obstacle in its object's own units and converts it to world units on demand. The
 * setters store their value unchecked and end in ShapeChanged, which asks the NavigationSystem to
 * reshape the obstacle only while it has a handle. WorldDef does the scaling and makes the sizes
 * usable.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavigationSystem.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Designer sizes of 0, below 0 or not a number make a tiny obstacle rather than an error.
float Safe(float size) { return std::isfinite(size) ? std::max(std::abs(size), 1e-3f) : 1e-3f; }

}  // namespace

void NavMeshObstacle::SetShape(NavObstacleShape value) {
    shape = value;
    ShapeChanged();
}

void NavMeshObstacle::SetCenter(glm::vec3 value) {
    center = value;
    ShapeChanged();
}

void NavMeshObstacle::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void NavMeshObstacle::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void NavMeshObstacle::SetSize(glm::vec3 value) {
    size = value;
    ShapeChanged();
}

void NavMeshObstacle::ShapeChanged() {
    if (!id.IsNull()) NavigationSystem::Of(GetRuntime()).Reshape(*this);
}

NavObstacleDef NavMeshObstacle::WorldDef() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    NavObstacleDef def;
    def.shape = shape;
    def.centre = transform.TransformPoint(center);
    // A cylinder stays round, so the wider horizontal scale wins: radius 0.5 under scale (2, 1, 3)
    // gives 1.5. Safe keeps the size above 0, as the world throws on sizes that are not.
    def.radius = Safe(radius * std::max(scale.x, scale.z));
    def.height = Safe(height * scale.y);
    def.halfExtents = {Safe(size.x * scale.x * 0.5f), Safe(size.y * scale.y * 0.5f), Safe(size.z * scale.z * 0.5f)};
    const glm::vec3 forward = transform.Forward();
    // Only the heading survives, as holes stand upright: forward (1, 0, 0) gives 90 degrees. An
    // object facing straight up or down has no heading and gets 0.
    def.yawDegrees = forward.x * forward.x + forward.z * forward.z > 1e-8f ? glm::degrees(std::atan2(forward.x, forward.z))
                                                                           : 0.0f;
    def.enabled = true;
    return def;
}

void NavMeshObstacle::OnEnable() { NavigationSystem::Of(GetRuntime()).Register(*this); }

void NavMeshObstacle::OnDisable() { NavigationSystem::Of(GetRuntime()).Unregister(*this); }

}  // namespace Engine
