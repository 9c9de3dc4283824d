#pragma once
// Triangles to draw: vertices, indices and the sub-meshes that each take one material of a
// MeshRenderer. Meshes are shared, immutable once handed to renderers (std::shared_ptr<const
// Mesh>); the renderer uploads each one once and draws all its users with instancing.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// A range of `indices` drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, clockwise seen from the front
    std::vector<SubMesh> subMeshes;  // empty: the whole index list is one sub-mesh

    // Sub-mesh `index`, the whole mesh when there are none.
    SubMesh GetSubMesh(size_t index) const;
    size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    // Appends `other` as a new sub-mesh, its vertices moved by `offset` and scaled by `scale`.
    void Append(const Mesh& other, glm::vec3 offset = glm::vec3{0.0f}, glm::vec3 scale = glm::vec3{1.0f});

    // Axis-aligned box of the vertices in the mesh's own space.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    uint64_t Id() const { return id; }  // unique in the process; the renderer's cache key

private:
    uint64_t id;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace Engine
