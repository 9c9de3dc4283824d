#pragma once
// Exact ray and sphere tests against the primitive collider shapes, each shape centred at the
// origin of its own frame. The physics world uses them instead of the general convex solver,
// which is many times slower for these shapes and answers ray casts per frame for every gun.
//
// Ray tests take a unit direction and return the distance to where the ray enters the shape, or
// a negative value when it misses, or starts inside or on the shape (a ray leaving a collider does
// not hit that collider). `normal` is set on a hit only.

#include <glm/vec3.hpp>

namespace Engine::ShapeQueries {

float RaySphere(glm::vec3 origin, glm::vec3 direction, float radius, glm::vec3& normal);
float RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 halfExtents, glm::vec3& normal);
// A capsule along the frame's `axis` (0 = X, 1 = Y, 2 = Z) whose cap centres lie `halfLength`
// either side of the origin.
float RayCapsule(glm::vec3 origin, glm::vec3 direction, float radius, float halfLength, int axis, glm::vec3& normal);

// Whether a sphere at `centre` touches or overlaps the shape.
bool SphereTouchesSphere(glm::vec3 centre, float sphereRadius, float radius);
bool SphereTouchesBox(glm::vec3 centre, float sphereRadius, glm::vec3 halfExtents);
bool SphereTouchesCapsule(glm::vec3 centre, float sphereRadius, float radius, float halfLength, int axis);

}  // namespace Engine::ShapeQueries
