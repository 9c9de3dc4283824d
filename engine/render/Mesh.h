#pragma once
// Triangles to draw: vertices, indices and the sub-meshes that each take one material of a
// MeshRenderer. Meshes are shared, immutable once handed to renderers (std::shared_ptr<const
// Mesh>); the renderer uploads each one once and draws all its users with instancing.
//
// A mesh may hold coarser levels of itself for renderers far from the camera: level 0 is the
// finest, each further level has fewer triangles and a known error (how far its surface lies from
// the finest shape). The renderer draws the coarsest level whose error stays under a pixel on
// screen, so a far figure costs a fraction of its close-up triangles and looks the same. Every
// level lives in the same vertices and indices, and a sub-mesh that is equal in two levels is
// one range, so the renderers of both levels still draw it in one call.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    // Multiplies the material's colour: a modelled part paints its faces with it, so that the whole
    // part is one mesh in one call; generated shapes leave it white.
    glm::vec4 color{1.0f};
    bool operator==(const Vertex&) const = default;
};

// A range of `indices` drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool operator==(const SubMesh&) const = default;
};

// A coarser level: one range of `indices` per sub-mesh of the finest level.
struct MeshLevel {
    float error = 0.0f;  // how far its surface may lie from the finest level's, in mesh units
    std::vector<SubMesh> subMeshes;
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex> vertices;   // of every level
    std::vector<uint32_t> indices;  // three per triangle, clockwise seen from the front; every level's
    std::vector<SubMesh> subMeshes;  // the finest level's; empty: the whole index list is one sub-mesh

    // Sub-mesh `index` of `level` (0 the finest); the whole index list when the mesh has neither
    // sub-meshes nor levels. Throws std::out_of_range for a sub-mesh or level it does not have.
    SubMesh GetSubMesh(size_t index, size_t level = 0) const;
    size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    // Triangles drawn at `level`, every sub-mesh together.
    size_t TriangleCount(size_t level = 0) const;

    // Appends `other`'s finest level as a new sub-mesh, its vertices moved by `offset` and scaled
    // by `scale`. Meshes are composed before their levels are added: throws std::logic_error when
    // this mesh already has levels.
    void Append(const Mesh& other, glm::vec3 offset = glm::vec3{0.0f}, glm::vec3 scale = glm::vec3{1.0f});

    // Adds `coarser`'s finest level as this mesh's next level, `error` mesh units from the finest
    // shape at most. Its sub-mesh count must equal this mesh's and its error exceed the last
    // level's (std::invalid_argument otherwise). A sub-mesh equal to one held already is shared.
    void AddLevel(const Mesh& coarser, float error);
    size_t LevelCount() const { return 1 + levels.size(); }
    // The error of `level`: 0 for the finest. Throws std::out_of_range beyond the last level.
    float LevelError(size_t level) const;
    // The coarsest level whose error is at most `tolerance` mesh units; 0 when none is.
    size_t CoarsestLevelWithin(float tolerance) const;

    // Axis-aligned box of the vertices in the mesh's own space.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    uint64_t Id() const { return id; }  // unique in the process; the renderer's cache key

private:
    // A range of this mesh drawing the same triangles as `range` of `other`: one held already, or
    // a copy appended.
    SubMesh Share(const Mesh& other, SubMesh range);

    std::vector<MeshLevel> levels;  // coarser levels, finer first
    uint64_t id;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace Engine
