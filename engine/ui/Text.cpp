/*
 * Breaks a string into lines, finds a font size that suits the rectangle and emits one textured
 * quad per visible glyph. Populate and TextBounds both go through FittedLayout, which asks
 * FittedSize for the size and LayoutAt for the lines and measures, so the bounds describe what is
 * drawn. The font measures in whole-pixel sizes, and LayoutAt converts the results to the
 * rectangle's units. The fitted size is remembered until one of its inputs changes.
 */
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
    // A font set on the component wins; otherwise the library's is fetched once and kept. A failed
    // fetch is tried again on the next call, but logged only the first time.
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
    // The <= lets empty text, or text ending in a line break, yield a last empty line: "a\n" gives
    // "a" and "". The capped end makes start pass the size and stop the loop.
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
                // The font measures pixels and maxWidth is in units, hence the division. The test
                // needs a non-empty line, so a word that is too wide is still placed. Where five
                // characters fit, "aa bb cc" becomes "aa bb" and "cc".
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

Text::Layout Text::LayoutAt(Font& usedFont, float size, float maxWidth) const {
    Layout layout;
    // Glyphs are rasterised at whole pixel sizes, and unitsPerPixel takes up the rounding: size 15
    // at a scale of 1.5 is 22.5, rounded to 23 pixels of 15 / 23 units each. The max avoids
    // dividing by zero when the size rounds to 0.
    layout.pixelSize = static_cast<int>(std::lround(size * RasterScale()));
    layout.unitsPerPixel = size / static_cast<float>(std::max(layout.pixelSize, 1));
    layout.lines = Lines(usedFont, layout.pixelSize, 1.0f / layout.unitsPerPixel, maxWidth);
    layout.lineHeight = usedFont.LineHeight(layout.pixelSize) * layout.unitsPerPixel * lineSpacing;
    layout.ascender = usedFont.Ascender(layout.pixelSize) * layout.unitsPerPixel;
    for (const auto& line : layout.lines) {
        layout.widths.push_back(usedFont.MeasureLine(line, layout.pixelSize) * layout.unitsPerPixel);
        layout.size.x = std::max(layout.size.x, layout.widths.back());
    }
    layout.size.y = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

// Measures at the full fontSize, not the shrunk one. A maxWidth of zero or less means no wrapping.
glm::vec2 Text::PreferredSize(float maxWidth) const {
    Font* used = UsedFont();
    if (!used || text.empty()) return {0.0f, 0.0f};
    return LayoutAt(*used, fontSize, maxWidth).size;
}

float Text::FittedSize(Font& usedFont, glm::vec2 box) const {
    const float largest = fontSize;
    // The lower limit is at least 1 but never above fontSize, so a minimum larger than fontSize
    // turns shrinking off instead of enlarging the text.
    const float smallest = std::min(std::max(minFontSize, 1.0f), largest);
    if (!shrinkToFit || text.empty() || largest <= smallest) return largest;
    const float raster = RasterScale();
    // One remembered result spares the search while nothing changes. Whatever new setting affects
    // the layout must be added both to this comparison and to the assignment at the end, or an old
    // size would be returned. The font is compared by address.
    if (memo.text == text && memo.box == box && memo.fontSize == fontSize && memo.minFontSize == minFontSize &&
        memo.lineSpacing == lineSpacing && memo.rasterScale == raster && memo.wrap == wrap && memo.shrink == shrinkToFit &&
        memo.font == &usedFont)
        return memo.fitted;

    const float slack = 0.5f / raster;  // half a pixel
    const auto fits = [&](glm::vec2 size) { return size.x <= box.x + slack && size.y <= box.y + slack; };
    const float wrapWidth = wrap ? box.x : 0.0f;
    float fitted = largest;
    if (!fits(LayoutAt(usedFont, largest, wrapWidth).size)) {
        // Text at size k * f is, near enough, the text at f scaled by k, wrapped at width / k; so
        // the search measures at the full size only, without rasterising a glyph at every size tried.
        float low = smallest / largest, high = 1.0f;
        const auto fitsScaled = [&](float k) {
            // For a box 200 wide and k = 0.5, the text is wrapped at 400 at full size and the
            // measured block is then halved.
            const glm::vec2 size = LayoutAt(usedFont, largest, wrap ? box.x / k : 0.0f).size * k;
            return fits(size);
        };
        // If even the smallest size does not fit, it is used anyway and the text may overflow.
        if (!fitsScaled(low)) {
            fitted = smallest;
        } else {
            // By the scaled estimate low fits throughout, which is why the result is taken from
            // it. Twelve halvings cut the range by 4096: between sizes 10 and 40 that leaves less
            // than 0.01.
            for (int i = 0; i < 12; ++i) {
                const float middle = (low + high) * 0.5f;
                (fitsScaled(middle) ? low : high) = middle;
            }
            fitted = low * largest;
            // Hinting does not scale exactly: step down a pixel at a time until it truly fits.
            for (int i = 0; i < 4 && fitted > smallest && !fits(LayoutAt(usedFont, fitted, wrapWidth).size); ++i)
                fitted = std::max(smallest, fitted - 1.0f / raster);
        }
    }
    memo = {text, box, fontSize, minFontSize, lineSpacing, raster, wrap, shrinkToFit, &usedFont, fitted};
    return fitted;
}

float Text::EffectiveFontSize() const {
    const RectTransform* rect = GetRectTransform();
    Font* used = UsedFont();
    if (!rect || !used) return fontSize;
    return FittedSize(*used, rect->GetRect().size);
}

Text::Layout Text::FittedLayout(Font& usedFont, const UIRect& box) const {
    // The wrap width must be the one FittedSize tested with, or the lines could break differently
    // from those that were found to fit.
    return LayoutAt(usedFont, FittedSize(usedFont, box.size), wrap ? box.size.x : 0.0f);
}

float Text::BlockTop(const UIRect& box, float height) const {
    // Relies on the alignment values running row by row, three to a row: 5 gives row 1 and, in
    // LineLeft, column 2, so middle right.
    const int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    return row == 0 ? box.Max().y : row == 1 ? box.Center().y + height * 0.5f : box.min.y + height;
}

float Text::LineLeft(const UIRect& box, float width) const {
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    return column == 0 ? box.min.x : column == 1 ? box.Center().x - width * 0.5f : box.Max().x - width;
}

UIRect Text::TextBounds() const {
    const RectTransform* rect = GetRectTransform();
    Font* used = UsedFont();
    if (!rect) return {};
    const UIRect r = rect->GetRect();
    // With nothing to draw the bounds are an empty rectangle at the box's centre.
    if (!used || text.empty()) return {r.Center(), {0.0f, 0.0f}};
    const Layout layout = FittedLayout(*used, r);
    // A UIRect starts at its bottom-left corner, so the height is taken off the block's top. The
    // left edge is that of the widest line.
    return {{LineLeft(r, layout.size.x), BlockTop(r, layout.size.y) - layout.size.y}, layout.size};
}

bool Text::Overflows() const {
    const RectTransform* rect = GetRectTransform();
    if (!rect || text.empty() || !UsedFont()) return false;
    const UIRect box = rect->GetRect();
    const UIRect drawn = TextBounds();
    // A whole pixel of tolerance, more than the half pixel FittedSize allows, so a size it
    // accepted as fitting is not reported here.
    const float pixel = 1.0f / RasterScale();
    return drawn.min.x < box.min.x - pixel || drawn.min.y < box.min.y - pixel || drawn.Max().x > box.Max().x + pixel ||
           drawn.Max().y > box.Max().y + pixel;
}

void Text::Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const {
    const RectTransform* rect = GetRectTransform();
    Font* used = UsedFont();
    if (!rect || !used || text.empty() || fontSize <= 0.0f) return;
    const Color drawn = DrawColor();
    if (drawn.a <= 0.0f) return;
    const UIRect r = rect->GetRect();
    const Layout layout = FittedLayout(*used, r);
    const int pixelSize = layout.pixelSize;
    const float unitsPerPixel = layout.unitsPerPixel;
    const float lineHeight = layout.lineHeight;
    const float top = BlockTop(r, layout.size.y);

    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // Each line is placed by its own width, so centred and right-aligned lines start at
        // different places.
        float pen = LineLeft(r, layout.widths[i]);
        // Whole pixels keep glyphs crisp on screen-space canvases.
        const float baseline = std::round((top - layout.ascender - lineHeight * static_cast<float>(i)) / unitsPerPixel) * unitsPerPixel;
        // With 0.5 units per pixel, 10.3 is 20.6 pixels, rounded to 21, so the pen starts at 10.5.
        pen = std::round(pen / unitsPerPixel) * unitsPerPixel;
        for (const char32_t code : layout.lines[i]) {
            const Font::Glyph& glyph = used->GetGlyph(code, pixelSize);
            // A glyph without a picture, such as a space, adds no quad but still advances the pen.
            if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
                // The vertical bearing runs from the baseline up to the glyph's top: a bearing of
                // 10 and a height of 12 put its bottom 2 pixels below the baseline.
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
