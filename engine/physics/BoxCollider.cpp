/*
 * Stores the full size and derives scaled half extents from it.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderSize.h"

namespace Engine {

void BoxCollider::SetSize(glm::vec3 value) {
    if (size == value) return;
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::ScaledShape(glm::vec3 scale) const {
    // A mirrored scale counts as positive: size 2 at scale -3 gives 3.
    return ColliderShape::Box(ColliderSize::Safe(size * glm::abs(scale) * 0.5f));
}

}  // namespace Engine
