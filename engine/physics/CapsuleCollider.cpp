/*
 * Reports a shape change only when a value differs, and scales length and girth separately.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ColliderSize.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetRadius(float value) {
    if (radius == value) return;
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    if (height == value) return;
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis value) {
    if (direction == value) return;
    direction = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::ScaledShape(glm::vec3 scale) const {
    const glm::vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction);
    // The length follows the scale along the capsule; the girth the larger of the other two.
    const float along = s[axis];
    // For axis 1 and scale (2, 3, 4), along is 3 and across is max(4, 2) = 4.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // The finite test comes first because std::max would let a NaN height through; such heights
    // and negative ones become 0.
    const float scaledHeight = std::isfinite(height) ? std::max(height, 0.0f) * along : 0.0f;
    return ColliderShape::Capsule(ColliderSize::Safe(radius * across), scaledHeight, direction);
}

}  // namespace Engine
