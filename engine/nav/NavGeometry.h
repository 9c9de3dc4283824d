#pragma once
// Triangles a navigation mesh is built from: the walkable ground of a level and whatever stands
// on it. A triangle counts as ground when it faces up, that is when its corners run clockwise seen
// from above (the engine's rule for front faces) and it is no steeper than the agents may climb.

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class NavGeometry {
public:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, into `vertices`

    // A flat round battlefield: a disk of `segments` wedges (at least 3) facing up.
    static NavGeometry Disk(glm::vec3 centre, float radius, int segments = 64);
    // A box of the given half extents turned by `yawDegrees` about +Y, every face outwards.
    static NavGeometry Box(glm::vec3 centre, glm::vec3 halfExtents, float yawDegrees = 0.0f);

    // Adds one triangle.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // Adds every triangle of `other`.
    void Append(const NavGeometry& other);

    bool Empty() const { return indices.empty(); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace Engine
