#include "engine/ui/GlyphIcon.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

void GlyphIcon::Populate(UIDrawList& list, const glm::mat4& toDrawSpace, const UIRect& rect, float pixelsPerUnit,
                         Color tint) const {
    const float side = std::min(rect.size.x, rect.size.y);
    if (!font || side <= 0.0f || pixelsPerUnit <= 0.0f || tint.a <= 0.0f) return;
    auto place = [&](float x, float y) { return glm::vec3{toDrawSpace * glm::vec4{x, y, 0.0f, 1.0f}}; };
    for (const Layer& layer : layers) {
        const float layerSide = side * layer.scale;
        // The font keeps sizes within its own limits; the glyph is then scaled to the square.
        const int pixelSize = std::clamp(static_cast<int>(std::lround(layerSide * pixelsPerUnit)), 4, 256);
        const float unitsPerPixel = layerSide / static_cast<float>(pixelSize);
        const Font::Glyph& glyph = font->GetGlyph(layer.code, pixelSize);
        if (glyph.size.x <= 0.0f || glyph.size.y <= 0.0f) continue;
        const glm::vec2 centre = rect.Center() + layer.offset * side;
        // The em square centred: the pen half an advance to the left, the baseline half a line down.
        const float lineMiddle = (font->Ascender(pixelSize) + font->Descender(pixelSize)) * 0.5f;
        const float pen = std::round((centre.x / unitsPerPixel) - glyph.advance * 0.5f) * unitsPerPixel;
        const float baseline = std::round((centre.y / unitsPerPixel) - lineMiddle) * unitsPerPixel;
        const glm::vec2 low{pen + glyph.bearing.x * unitsPerPixel, baseline + (glyph.bearing.y - glyph.size.y) * unitsPerPixel};
        const glm::vec2 high = low + glyph.size * unitsPerPixel;
        // Read after the glyph: rasterising it may have grown the atlas.
        const glm::vec2 atlas = font->AtlasSize();
        const glm::vec2 uvLow = glm::vec2{glyph.atlasPosition} / atlas;
        const glm::vec2 uvHigh = (glm::vec2{glyph.atlasPosition} + glyph.size) / atlas;
        const Color color{layer.color.r * tint.r, layer.color.g * tint.g, layer.color.b * tint.b, layer.color.a * tint.a};
        // The atlas is stored top row first, so a glyph's top is its smaller v.
        list.AddQuad(font->Atlas(), {place(low.x, low.y), place(low.x, high.y), place(high.x, high.y), place(high.x, low.y)},
                     {glm::vec2{uvLow.x, uvHigh.y}, glm::vec2{uvLow.x, uvLow.y}, glm::vec2{uvHigh.x, uvLow.y},
                      glm::vec2{uvHigh.x, uvHigh.y}},
                     color);
    }
}

}  // namespace Engine
