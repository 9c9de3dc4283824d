#include "engine/ui/RoundedBox.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void RoundedBox::Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const {
    const glm::vec2 size = rect.size;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const float half = std::max(feather, 0.0f) * 0.5f;
    // At least the soft edge's half (the ring needs a curve to run round), at most half the shorter side.
    const float r = std::min(std::max(radius, half), std::min(size.x, size.y) * 0.5f);
    // More steps for larger corners, so a big curve stays round and a small one stays cheap.
    const int steps = std::clamp(static_cast<int>(std::ceil(r / 3.0f)), 2, 10);
    const glm::vec2 low = rect.min, high = rect.Max();
    const glm::vec2 centres[4] = {{high.x - r, high.y - r}, {low.x + r, high.y - r}, {low.x + r, low.y + r}, {high.x - r, low.y + r}};

    // The outline counter-clockwise from the top-right corner: each point with its outward direction.
    std::vector<glm::vec2> at, out;
    at.reserve(4 * (steps + 1));
    out.reserve(4 * (steps + 1));
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= steps; ++i) {
            const float angle = glm::half_pi<float>() * (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(steps));
            const glm::vec2 direction{std::cos(angle), std::sin(angle)};
            at.push_back(centres[corner] + direction * r);
            out.push_back(direction);
        }

    const auto colourAt = [&](glm::vec2 p) { return Mix(bottom, top, std::clamp((p.y - low.y) / size.y, 0.0f, 1.0f)); };
    const auto place = [&](glm::vec2 p) { return glm::vec3{toDrawSpace * glm::vec4{p, 0.0f, 1.0f}}; };
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    const auto n = static_cast<uint32_t>(at.size());
    vertices.reserve(1 + 2 * n);
    const glm::vec2 middle = low + size * 0.5f;
    vertices.push_back({place(middle), {0.5f, 0.5f}, colourAt(middle)});
    for (uint32_t i = 0; i < n; ++i) {
        const glm::vec2 inner = at[i] - out[i] * half;
        vertices.push_back({place(inner), {0.5f, 0.5f}, colourAt(inner)});
    }
    for (uint32_t i = 0; i < n; ++i) {
        const glm::vec2 outer = at[i] + out[i] * half;
        Color clear = colourAt(outer);
        clear.a = 0.0f;
        vertices.push_back({place(outer), {0.5f, 0.5f}, clear});
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t next = (i + 1) % n;
        indices.insert(indices.end(), {0u, 1 + i, 1 + next});
        if (half > 0.0f)
            indices.insert(indices.end(), {1 + i, 1 + n + i, 1 + n + next, 1 + i, 1 + n + next, 1 + next});
    }
    list.AddMesh(Texture::White(), vertices, indices);
}

}  // namespace Engine
