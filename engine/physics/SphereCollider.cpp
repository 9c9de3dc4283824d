/*
 * Keeps a radius, calls ShapeChanged when it takes a new value, and builds the sphere for a given
 * scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ColliderSize.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float value) {
    if (radius == value) return;
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::ScaledShape(glm::vec3 scale) const {
    // Mirroring does not matter: radius 0.5 under (1, -3, 2) gives 1.5.
    const glm::vec3 s = glm::abs(scale);
    return ColliderShape::Sphere(ColliderSize::Safe(radius * std::max({s.x, s.y, s.z})));
}

}  // namespace Engine
