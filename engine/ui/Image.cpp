/*
 * Turns an image's settings into geometry: an icon, a fan of triangles for a radial fill, or a
 * single quad for the rest. Shapes are described in fractions of the rectangle, and one fraction
 * gives both a vertex and its texture coordinate, so a partial fill crops the picture instead of
 * squashing it. An icon is looked for first and returns before any fill is considered.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<Texture> Image::ResolvedTexture() const {
    if (texture) return texture;
    if (!sprite.empty()) return SpriteLibrary::Of(GetRuntime()).Find(sprite);
    return nullptr;
}

const GlyphIcon* Image::ResolvedIcon() const {
    if (texture || sprite.empty()) return nullptr;
    return SpriteLibrary::Of(GetRuntime()).FindIcon(sprite);
}

void Image::Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const UIRect r = rect->GetRect();
    const Color drawn = DrawColor();
    if (drawn.a <= 0.0f) return;
    if (const GlyphIcon* icon = ResolvedIcon()) {
        icon->Populate(list, toDrawSpace, r, PixelsPerUnit(), drawn);
        return;
    }
    const std::shared_ptr<Texture> picture = ResolvedTexture();
    auto place = [&](glm::vec2 fraction) {
        return glm::vec3{toDrawSpace * glm::vec4{r.min + r.size * fraction, 0.0f, 1.0f}};
    };
    // Render targets are stored bottom row first; pictures top row first.
    const bool flipV = !(picture && picture->IsRenderTarget());
    auto uv = [&](glm::vec2 fraction) { return glm::vec2{fraction.x, flipV ? 1.0f - fraction.y : fraction.y}; };

    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    glm::vec2 low{0.0f}, high{1.0f};
    if (type == ImageType::Filled && fillMethod != FillMethod::Radial360) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (fill <= 0.0f) return;
        // With a fill of 0.25, origin 1 shows the part from 0.75 to 1 and the other origins show 0
        // to 0.25.
        if (fillOrigin == 1) low[axis] = 1.0f - fill;
        else high[axis] = fill;
    }
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        if (fill <= 0.0f) return;
        // A fan from the centre, starting at the origin side and sweeping `fill` of a turn.
        constexpr int kSteps = 48;
        // Origin 0 starts at -90 degrees, the bottom, and each further one adds 90: right, top,
        // left.
        const float start = glm::pi<float>() * (-0.5f + 0.5f * static_cast<float>(std::clamp(fillOrigin, 0, 3)));
        // Angles grow counter-clockwise, so a clockwise fill sweeps by a negative amount.
        const float sweep = 2.0f * glm::pi<float>() * fill * (fillClockwise ? -1.0f : 1.0f);
        std::vector<glm::vec3> points{place({0.5f, 0.5f})};
        std::vector<glm::vec2> uvs{uv({0.5f, 0.5f})};
        // Steps shrink with the fill, so none spans more than 7.5 degrees: a quarter turn takes
        // 12.
        const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * fill)));
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
            glm::vec2 d{std::cos(angle), std::sin(angle)};
            // At 45 degrees (0.707, 0.707) becomes (1, 1), the corner. The larger part of a unit
            // vector is at least about 0.707, so the divisor is never near zero.
            d /= std::max(std::abs(d.x), std::abs(d.y));  // out to the square's edge
            const glm::vec2 f = glm::vec2{0.5f} + d * 0.5f;
            points.push_back(place(f));
            uvs.push_back(uv(f));
        }
        list.AddFan(picture, points, uvs, drawn);
        return;
    }
    list.AddQuad(picture, {place(low), place({low.x, high.y}), place(high), place({high.x, low.y})},
                 {uv(low), uv({low.x, high.y}), uv(high), uv({high.x, low.y})}, drawn);
}

}  // namespace Engine
