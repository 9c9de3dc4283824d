#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Font* Text::UsedFont() const {
    if (font) return font.get();
    if (!defaultFont) {
        std::string error;
        defaultFont = FontLibrary::Of(GetRuntime()).TextFont(&error);
        if (!defaultFont && !reportedMissingFont) {
            reportedMissingFont = true;
            Log::Error(*this, "No font to draw text with: " + error);
        }
    }
    return defaultFont.get();
}

float Text::RasterScale() const { return PixelsPerUnit(); }

std::vector<std::u32string> Text::Lines(Font& usedFont, int pixelSize, float pixelsPerUnit, float maxWidth) const {
    std::vector<std::u32string> lines;
    const std::u32string all = Font::Decode(text);
    size_t start = 0;
    while (start <= all.size()) {
        const size_t end = std::min(all.find(U'\n', start), all.size());
        std::u32string paragraph = all.substr(start, end - start);
        if (!wrap || maxWidth <= 0.0f) {
            lines.push_back(std::move(paragraph));
        } else {
            // Greedy by words; a word wider than the line stays whole on its own line.
            std::u32string line;
            size_t at = 0;
            while (at <= paragraph.size()) {
                const size_t space = std::min(paragraph.find(U' ', at), paragraph.size());
                const std::u32string word = paragraph.substr(at, space - at);
                const std::u32string candidate = line.empty() ? word : line + U' ' + word;
                if (!line.empty() && usedFont.MeasureLine(candidate, pixelSize) / pixelsPerUnit > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                at = space + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

glm::vec2 Text::PreferredSize(float maxWidth) const {
    Font* used = UsedFont();
    if (!used || text.empty()) return {0.0f, 0.0f};
    const float pixelsPerUnit = RasterScale() * (1.0f);
    const int pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerUnit));
    const float unitsPerPixel = fontSize / static_cast<float>(std::max(pixelSize, 1));
    float width = 0.0f;
    const auto lines = Lines(*used, pixelSize, 1.0f / unitsPerPixel, maxWidth);
    for (const auto& line : lines) width = std::max(width, used->MeasureLine(line, pixelSize) * unitsPerPixel);
    const float height = used->LineHeight(pixelSize) * unitsPerPixel * lineSpacing * static_cast<float>(lines.size());
    return {width, height};
}

void Text::Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const {
    const RectTransform* rect = GetRectTransform();
    Font* used = UsedFont();
    if (!rect || !used || text.empty() || fontSize <= 0.0f) return;
    const Color drawn = DrawColor();
    if (drawn.a <= 0.0f) return;
    const UIRect r = rect->GetRect();
    const int pixelSize = static_cast<int>(std::lround(fontSize * RasterScale()));
    const float unitsPerPixel = fontSize / static_cast<float>(std::max(pixelSize, 1));
    const auto lines = Lines(*used, pixelSize, 1.0f / unitsPerPixel, r.size.x);
    const float lineHeight = used->LineHeight(pixelSize) * unitsPerPixel * lineSpacing;
    const float ascender = used->Ascender(pixelSize) * unitsPerPixel;
    const float total = lineHeight * static_cast<float>(lines.size());

    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float top = row == 0 ? r.Max().y : row == 1 ? r.Center().y + total * 0.5f : r.min.y + total;

    for (size_t i = 0; i < lines.size(); ++i) {
        const float width = used->MeasureLine(lines[i], pixelSize) * unitsPerPixel;
        float pen = column == 0 ? r.min.x : column == 1 ? r.Center().x - width * 0.5f : r.Max().x - width;
        // Whole pixels keep glyphs crisp on screen-space canvases.
        const float baseline = std::round((top - ascender - lineHeight * static_cast<float>(i)) / unitsPerPixel) * unitsPerPixel;
        pen = std::round(pen / unitsPerPixel) * unitsPerPixel;
        for (const char32_t code : lines[i]) {
            const Font::Glyph& glyph = used->GetGlyph(code, pixelSize);
            if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
                const glm::vec2 low{pen + glyph.bearing.x * unitsPerPixel,
                                    baseline + (glyph.bearing.y - glyph.size.y) * unitsPerPixel};
                const glm::vec2 high = low + glyph.size * unitsPerPixel;
                const glm::vec2 atlas = used->AtlasSize();
                const glm::vec2 uvLow = glm::vec2{glyph.atlasPosition} / atlas;
                const glm::vec2 uvHigh = (glm::vec2{glyph.atlasPosition} + glyph.size) / atlas;
                auto place = [&](float x, float y) { return glm::vec3{toDrawSpace * glm::vec4{x, y, 0.0f, 1.0f}}; };
                // The atlas is stored top row first, so a glyph's top is its smaller v.
                list.AddQuad(used->Atlas(), {place(low.x, low.y), place(low.x, high.y), place(high.x, high.y), place(high.x, low.y)},
                             {glm::vec2{uvLow.x, uvHigh.y}, glm::vec2{uvLow.x, uvLow.y}, glm::vec2{uvHigh.x, uvLow.y},
                              glm::vec2{uvHigh.x, uvHigh.y}},
                             drawn);
            }
            pen += glyph.advance * unitsPerPixel;
        }
    }
}

}  // namespace Engine
