#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <atomic>
#include <limits>

namespace Engine {
namespace {
std::atomic<uint64_t> lastMeshId{0};
}

Mesh::Mesh() : id(++lastMeshId) {}

// A copy is a new mesh to the renderer's cache.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), subMeshes(other.subMeshes), id(++lastMeshId) {}

SubMesh Mesh::GetSubMesh(size_t index) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    return subMeshes.at(index);
}

void Mesh::Append(const Mesh& other, glm::vec3 offset, glm::vec3 scale) {
    if (subMeshes.empty() && !indices.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    const auto base = static_cast<uint32_t>(vertices.size());
    for (Vertex v : other.vertices) {
        v.position = v.position * scale + offset;
        v.normal = glm::normalize(v.normal / scale);
        vertices.push_back(v);
    }
    const auto first = static_cast<uint32_t>(indices.size());
    for (uint32_t index : other.indices) indices.push_back(base + index);
    subMeshes.push_back({first, static_cast<uint32_t>(other.indices.size())});
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) return glm::vec3{0.0f};
    glm::vec3 result{std::numeric_limits<float>::max()};
    for (const Vertex& v : vertices) result = glm::min(result, v.position);
    return result;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return glm::vec3{0.0f};
    glm::vec3 result{std::numeric_limits<float>::lowest()};
    for (const Vertex& v : vertices) result = glm::max(result, v.position);
    return result;
}

}  // namespace Engine
