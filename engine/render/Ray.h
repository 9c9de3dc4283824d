#pragma once
// A half-line in world space: where it starts and the unit direction it goes.

#include <glm/vec3.hpp>

namespace Engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    // The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
