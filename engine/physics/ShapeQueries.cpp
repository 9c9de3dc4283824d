/*
 * Finds ray entries and sphere overlaps by direct formulas, with no state kept between calls. The
 * capsule functions first turn the capsule's axis to Y, and the ray one then combines a cylinder
 * test of its own with RaySphere for the two caps. Callers bring points and directions into the
 * shape's frame first. The direction has to be of unit length because RaySphere leaves out the
 * quadratic's leading coefficient.
 */
#include "engine/physics/ShapeQueries.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine::ShapeQueries {
namespace {

// Hit and miss are told apart by sign alone, as RayCapsule does with `t >= 0`, so this has to stay
// negative.
constexpr float kMiss = -1.0f;

// Moves the capsule's axis to Y (and back), so that one routine serves all three.
glm::vec3 ToY(glm::vec3 v, int axis) {
    if (axis == 0) return {v.y, v.x, v.z};
    if (axis == 2) return {v.x, v.z, v.y};
    return v;
}

// Clamps only the height, as the axis is at x = z = 0: with halfLength 2, the point (3, 5, 0)
// gives (0, 2, 0).
glm::vec3 ClosestOnAxisSegment(glm::vec3 point, float halfLength) {
    return {0.0f, glm::clamp(point.y, -halfLength, halfLength), 0.0f};
}

}  // namespace

// Solves t*t + 2*b*t + c = 0 for the smaller root, the entry. From (0, 0, -5) along +Z with radius
// 1, b = -5, c = 24 and the discriminant is 1, so t = 4 and the normal is (0, 0, -1).
float RaySphere(glm::vec3 origin, glm::vec3 direction, float radius, glm::vec3& normal) {
    const float b = glm::dot(origin, direction);
    const float c = glm::dot(origin, origin) - radius * radius;
    if (c <= 0.0f || b >= 0.0f) return kMiss;  // inside or on it, or heading away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return kMiss;
    const float t = -b - std::sqrt(discriminant);
    normal = (origin + direction * t) / radius;
    return t;
}

// Cuts the ray by the three pairs of faces: it is inside the box between the latest entry and the
// earliest exit, and misses when the exit comes first.
float RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 halfExtents, glm::vec3& normal) {
    if (std::abs(origin.x) <= halfExtents.x && std::abs(origin.y) <= halfExtents.y &&
        std::abs(origin.z) <= halfExtents.z) {
        return kMiss;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it either misses outright or gets
        // no limit from this axis; dividing could give 0/0.
        if (std::abs(direction[i]) < 1e-12f) {
            if (std::abs(origin[i]) > halfExtents[i]) return kMiss;
            continue;
        }
        float near = (-halfExtents[i] - origin[i]) / direction[i];
        float far = (halfExtents[i] - origin[i]) / direction[i];
        if (near > far) std::swap(near, far);
        // The strict comparison keeps the earlier axis on a tie, so a hit on an edge still gets
        // the normal of a single face.
        if (near > enter) {
            enter = near;
            enterAxis = i;
        }
        leave = std::min(leave, far);
        if (enter > leave) return kMiss;
    }
    // The whole box lies behind the origin.
    if (enter < 0.0f) return kMiss;
    normal = glm::vec3(0.0f);
    normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return enter;
}

float RayCapsule(glm::vec3 origin, glm::vec3 direction, float radius, float halfLength, int axis, glm::vec3& normal) {
    const glm::vec3 o = ToY(origin, axis);
    const glm::vec3 d = ToY(direction, axis);
    // Without this, a ray starting in the cylinder part could enter a cap's sphere from within and
    // be reported as a hit.
    if (glm::distance(o, ClosestOnAxisSegment(o, halfLength)) <= radius) return kMiss;

    // The capsule is a cylinder and two spheres; the ray enters the whole where it first enters a part.
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestNormal{0.0f};
    const float a = d.x * d.x + d.z * d.z;
    // A ray along the axis cannot enter through the side, so only the caps are tried and the
    // division by `a` is avoided.
    if (a > 1e-12f) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const glm::vec3 p = o + d * t;
            // The formula is for an endless cylinder; an entry beyond the cap centres is left to
            // the spheres.
            if (t >= 0.0f && std::abs(p.y) <= halfLength) {
                best = t;
                bestNormal = glm::vec3(p.x, 0.0f, p.z) / radius;
            }
        }
    }
    for (const float cap : {-halfLength, halfLength}) {
        glm::vec3 capNormal;
        const float t = RaySphere(o - glm::vec3(0.0f, cap, 0.0f), d, radius, capNormal);
        // A cap sphere's entry hidden inside the cylinder comes later than the side entry, so
        // taking the nearest drops it.
        if (t >= 0.0f && t < best) {
            best = t;
            bestNormal = capNormal;
        }
    }
    if (best == std::numeric_limits<float>::infinity()) return kMiss;
    normal = ToY(bestNormal, axis);  // swapping two coordinates is its own inverse
    return best;
}

bool SphereTouchesSphere(glm::vec3 centre, float sphereRadius, float radius) {
    const float reach = sphereRadius + radius;
    return glm::dot(centre, centre) <= reach * reach;
}

// A centre inside the box is its own closest point, so the gap is zero and it touches at any
// radius.
bool SphereTouchesBox(glm::vec3 centre, float sphereRadius, glm::vec3 halfExtents) {
    const glm::vec3 closest = glm::clamp(centre, -halfExtents, halfExtents);
    const glm::vec3 gap = centre - closest;
    return glm::dot(gap, gap) <= sphereRadius * sphereRadius;
}

// The swap of axes keeps lengths, so the gap can be measured in the turned frame.
bool SphereTouchesCapsule(glm::vec3 centre, float sphereRadius, float radius, float halfLength, int axis) {
    const glm::vec3 c = ToY(centre, axis);
    const glm::vec3 gap = c - ClosestOnAxisSegment(c, halfLength);
    const float reach = sphereRadius + radius;
    return glm::dot(gap, gap) <= reach * reach;
}

}  // namespace Engine::ShapeQueries
