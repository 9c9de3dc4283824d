/*
 * Builds indexed triangle lists for navigation: a flat disk, a turned box, single triangles and
 * whole lists joined together. The corner order is the contract, because a triangle counts as
 * ground only when it runs clockwise seen from above. Disk shares its vertices between wedges,
 * while Box goes through AddTriangle, which gives each triangle three vertices of its own.
 */
#include "engine/nav/NavGeometry.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

NavGeometry NavGeometry::Disk(glm::vec3 centre, float radius, int segments) {
    // Fewer than three wedges would enclose no area.
    segments = std::max(segments, 3);
    NavGeometry disk;
    disk.vertices.reserve(static_cast<size_t>(segments) + 1);
    disk.vertices.push_back(centre);
    // Angles turn +Z towards +X, so consecutive rim points run clockwise seen from above.
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        disk.vertices.push_back(centre + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius);
    }
    for (int i = 0; i < segments; ++i) {
        disk.indices.push_back(0);
        disk.indices.push_back(static_cast<uint32_t>(1 + i));
        // The remainder closes the ring: with 8 segments the last wedge is 0, 8, 1, back to the
        // first rim vertex.
        disk.indices.push_back(static_cast<uint32_t>(1 + (i + 1) % segments));
    }
    return disk;
}

NavGeometry NavGeometry::Box(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    // At yaw 0 these are +X and +Z; at 90 degrees right becomes -Z and forward +X.
    const glm::vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    // Takes signs, not lengths: (-1, 1, -1) is the left, top, back corner before the turn.
    const auto corner = [&](float x, float y, float z) {
        return centre + right * (x * halfExtents.x) + up * (y * halfExtents.y) + forward * (z * halfExtents.z);
    };
    NavGeometry box;
    // Each face as two triangles, corners clockwise seen from outside.
    const auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        box.AddTriangle(a, b, c);
        box.AddTriangle(a, c, d);
    };
    face(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1));      // top
    face(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1));  // bottom
    face(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1));      // front (+Z)
    face(corner(1, -1, -1), corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1));  // back
    face(corner(1, -1, 1), corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1));      // right (+X)
    face(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1));  // left
    return box;
}

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

// Indices of `other` count from its own first vertex, so they are shifted: with 4 vertices here
// already, its index 0 becomes 4.
void NavGeometry::Append(const NavGeometry& other) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const uint32_t i : other.indices) indices.push_back(first + i);
}

}  // namespace Engine
