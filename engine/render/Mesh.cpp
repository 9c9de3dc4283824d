/*
 * Builds indexed triangle meshes out of other meshes and answers questions about their ranges and
 * levels. Append and AddLevel both copy through CopyRanges, which adds to the end of the shared
 * vertex and index arrays, so ranges recorded earlier stay valid. An empty subMeshes list stands
 * for one range over the whole index list, and both methods write that range down before new
 * indices would stretch it. The order of use is therefore Append first, then AddLevel from finer
 * to coarser.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <atomic>
#include <limits>
#include <stdexcept>

namespace Engine {
namespace {

// Atomic, so that meshes made on different threads still get distinct ids; the first id handed out
// is 1.
std::atomic<uint64_t> lastMeshId{0};

constexpr uint32_t kUnmapped = std::numeric_limits<uint32_t>::max();

// Copies the triangles of `ranges` of `from` to the end of `to`, with only the vertices they use,
// each passed through `place`; returns the range of each copy in `to`.
template <class Place>
std::vector<SubMesh> CopyRanges(const Mesh& from, const std::vector<SubMesh>& ranges, Mesh& to, Place place) {
    // One table serves all the ranges, so a vertex that two of them use is copied once and both
    // copies index it.
    std::vector<uint32_t> moved(from.vertices.size(), kUnmapped);
    std::vector<SubMesh> copies;
    for (const SubMesh& range : ranges) {
        const auto first = static_cast<uint32_t>(to.indices.size());
        for (uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
            const uint32_t index = from.indices.at(i);
            if (moved.at(index) == kUnmapped) {
                moved[index] = static_cast<uint32_t>(to.vertices.size());
                to.vertices.push_back(place(from.vertices[index]));
            }
            to.indices.push_back(moved[index]);
        }
        copies.push_back({first, static_cast<uint32_t>(to.indices.size()) - first});
    }
    return copies;
}

// Compares vertex values rather than index numbers, so ranges of two meshes can match. The order
// counts: the same triangles listed differently are not equal.
bool SameTriangles(const Mesh& a, SubMesh ra, const Mesh& b, SubMesh rb) {
    if (ra.indexCount != rb.indexCount) return false;
    for (uint32_t i = 0; i < ra.indexCount; ++i)
        if (a.vertices[a.indices[ra.firstIndex + i]] != b.vertices[b.indices[rb.firstIndex + i]]) return false;
    return true;
}

}  // namespace

Mesh::Mesh() : id(++lastMeshId) {}

// A copy is a new mesh to the renderer's cache.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      indices(other.indices),
      subMeshes(other.subMeshes),
      levels(other.levels),
      id(++lastMeshId) {}

SubMesh Mesh::GetSubMesh(size_t index, size_t level) const {
    if (level > 0) return levels.at(level - 1).subMeshes.at(index);
    if (subMeshes.empty()) {
        if (index != 0) throw std::out_of_range("the mesh has one sub-mesh");
        return {0, static_cast<uint32_t>(indices.size())};
    }
    return subMeshes.at(index);
}

size_t Mesh::TriangleCount(size_t level) const {
    size_t count = 0;
    for (size_t s = 0; s < SubMeshCount(); ++s) count += GetSubMesh(s, level).indexCount / 3;
    return count;
}

void Mesh::Append(const Mesh& other, glm::vec3 offset, glm::vec3 scale) {
    if (!levels.empty()) throw std::logic_error("a mesh is composed before its levels are added");
    // Without this the old triangles would have no entry once the list is no longer empty.
    // Appending to a plain mesh of 36 indices records {0, 36}, and the new sub-mesh starts at 36.
    if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    std::vector<SubMesh> finest;
    for (size_t s = 0; s < other.SubMeshCount(); ++s) finest.push_back(other.GetSubMesh(s));
    const std::vector<SubMesh> copies = CopyRanges(other, finest, *this, [&](Vertex v) {
        v.position = v.position * scale + offset;
        // Dividing by the scale keeps a normal perpendicular to the stretched surface: with scale
        // (2, 1, 1), the normal (1, 1, 0) leans to (0.5, 1, 0) before normalizing. No component of
        // the scale may be zero.
        v.normal = glm::normalize(v.normal / scale);
        return v;
    });
    // Laid end to end, the copies are one range: the new sub-mesh.
    const uint32_t first = copies.empty() ? static_cast<uint32_t>(indices.size()) : copies.front().firstIndex;
    subMeshes.push_back({first, static_cast<uint32_t>(indices.size()) - first});
}

SubMesh Mesh::Share(const Mesh& other, SubMesh range) {
    for (size_t s = 0; s < SubMeshCount(); ++s)
        if (SameTriangles(*this, GetSubMesh(s), other, range)) return GetSubMesh(s);
    for (const MeshLevel& level : levels)
        for (const SubMesh& held : level.subMeshes)
            if (SameTriangles(*this, held, other, range)) return held;
    return CopyRanges(other, {range}, *this, [](const Vertex& v) { return v; }).front();
}

void Mesh::AddLevel(const Mesh& coarser, float error) {
    if (coarser.SubMeshCount() != SubMeshCount())
        throw std::invalid_argument("a level needs as many sub-meshes as the mesh it simplifies");
    // Written as a negated comparison so that a NaN error is refused too. The first coarser level
    // is compared with 0, so its error must be positive.
    if (!(error > LevelError(LevelCount() - 1)))
        throw std::invalid_argument("each level must lie further from the finest shape than the one before");
    // Level 0's ranges must be written down before other levels' indices follow them.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    MeshLevel level{error, {}};
    for (size_t s = 0; s < coarser.SubMeshCount(); ++s) level.subMeshes.push_back(Share(coarser, coarser.GetSubMesh(s)));
    levels.push_back(std::move(level));
}

float Mesh::LevelError(size_t level) const { return level == 0 ? 0.0f : levels.at(level - 1).error; }

size_t Mesh::CoarsestLevelWithin(float tolerance) const {
    // AddLevel keeps the errors rising, so the last level that passes is the coarsest. With errors
    // 0.01 and 0.05, a tolerance of 0.02 chooses level 1.
    size_t chosen = 0;
    for (size_t level = 0; level < levels.size(); ++level)
        if (levels[level].error <= tolerance) chosen = level + 1;
    return chosen;
}

glm::vec3 Mesh::BoundsMin() const {
    // An empty mesh gets a box of no size at the origin instead of the extreme start values below.
    if (vertices.empty()) return glm::vec3{0.0f};
    glm::vec3 result{std::numeric_limits<float>::max()};
    for (const Vertex& v : vertices) result = glm::min(result, v.position);
    return result;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return glm::vec3{0.0f};
    // lowest() is the most negative float; min() would be the smallest positive one and spoil
    // boxes lying wholly below zero.
    glm::vec3 result{std::numeric_limits<float>::lowest()};
    for (const Vertex& v : vertices) result = glm::max(result, v.position);
    return result;
}

}  // namespace Engine
