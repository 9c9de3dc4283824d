#pragma once
// Quads of the user interface ready to draw: what the canvases produce each rendered frame and
// the renderer consumes. Consecutive quads with the same texture share one batch (one draw call).

#include "engine/render/Texture.h"
#include "engine/ui/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color{};
};

struct UIBatch {
    std::shared_ptr<Texture> texture;  // never null
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIBatch> batches;

    // A quad with corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const std::shared_ptr<Texture>& texture, const std::array<glm::vec3, 4>& corners,
                 const std::array<glm::vec2, 4>& uvs, Color color);
    // A convex polygon given as a fan around its first point (radial fills).
    void AddFan(const std::shared_ptr<Texture>& texture, const std::vector<glm::vec3>& points,
                const std::vector<glm::vec2>& uvs, Color color);
    // Triangles of `vertices` by `indices` (three to a triangle, counted from the first vertex).
    void AddMesh(const std::shared_ptr<Texture>& texture, const std::vector<UIVertex>& vertices,
                 const std::vector<uint32_t>& indices);
    void Clear();
    bool Empty() const { return indices.empty(); }

private:
    UIBatch& BatchFor(const std::shared_ptr<Texture>& texture);
};

}  // namespace Engine
