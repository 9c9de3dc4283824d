#pragma once
// Sizes of collider components as the physics world accepts them: designer values of 0, below 0 or
// not a number are taken as tiny rather than refused, so a bad value shrinks a collider instead
// of stopping the game.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::ColliderSize {

inline constexpr float kSmallest = 1e-4f;

inline float Safe(float size) { return std::isfinite(size) ? std::max(std::abs(size), kSmallest) : kSmallest; }
inline glm::vec3 Safe(glm::vec3 size) { return {Safe(size.x), Safe(size.y), Safe(size.z)}; }

}  // namespace Engine::ColliderSize
