/*
 * Builds one frame's UI geometry as vertices, indices and batches that each cover one contiguous
 * run of indices. Every adder first gets its batch from BatchFor, then appends, then raises that
 * batch's indexCount by exactly the indices it appended.
 */
#include "engine/ui/UIDrawList.h"

namespace Engine {

// Only the last batch is compared, which keeps the drawing order: textures A, B, A make three
// batches. A new batch starts at the present end of `indices`, so call this before appending any.
// The reference points into `batches` and holds only until that vector changes.
UIBatch& UIDrawList::BatchFor(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& used = texture ? texture : Texture::White();
    if (batches.empty() || batches.back().texture != used)
        batches.push_back({used, static_cast<uint32_t>(indices.size()), 0});
    return batches.back();
}

void UIDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const std::array<glm::vec3, 4>& corners,
                         const std::array<glm::vec2, 4>& uvs, Color color) {
    UIBatch& batch = BatchFor(texture);
    const auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batch.indexCount += 6;
}

void UIDrawList::AddFan(const std::shared_ptr<Texture>& texture, const std::vector<glm::vec3>& points,
                        const std::vector<glm::vec2>& uvs, Color color) {
    // Returning before BatchFor leaves no empty batch behind.
    if (points.size() < 3 || uvs.size() != points.size()) return;
    UIBatch& batch = BatchFor(texture);
    const auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < points.size(); ++i) vertices.push_back({points[i], uvs[i], color});
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4, nine indices in all.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.insert(indices.end(), {base, base + i, base + i + 1});
        batch.indexCount += 3;
    }
}

void UIDrawList::AddMesh(const std::shared_ptr<Texture>& texture, const std::vector<UIVertex>& added,
                         const std::vector<uint32_t>& addedIndices) {
    if (addedIndices.empty()) return;
    UIBatch& batch = BatchFor(texture);
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), added.begin(), added.end());
    // The mesh counts from its own first vertex, so each index moves up by the vertices already in
    // the list.
    for (const uint32_t index : addedIndices) indices.push_back(base + index);
    batch.indexCount += static_cast<uint32_t>(addedIndices.size());
}

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

}  // namespace Engine
