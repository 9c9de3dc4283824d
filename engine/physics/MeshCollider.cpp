/*
 * Keeps the finite points of a mesh and hands them, scaled axis by axis, to the physics world as a
 * convex hull.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void MeshCollider::SetPoints(std::span<const glm::vec3> value) {
    const bool had = HasShape();
    points.clear();
    for (const glm::vec3 p : value) {
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) points.push_back(p);
    }
    if (points.size() != value.size()) Log::Error(*this, "MeshCollider: points that are not finite were left out");
    // Gaining a first point or losing the last one changes whether the collider belongs in the
    // world; otherwise the world only needs the new hull.
    if (HasShape() != had) {
        RefreshMembership();
    } else if (HasShape()) {
        ShapeChanged();
    }
}

ColliderShape MeshCollider::ScaledShape(glm::vec3 scale) const {
    std::vector<glm::vec3> scaled;
    scaled.reserve(points.size());
    for (const glm::vec3 p : points) scaled.push_back(p * scale);
    return ColliderShape::ConvexMesh(scaled);
}

}  // namespace Engine
