#pragma once
// A UI text label: UTF-8 text in one size and colour, aligned in its RectTransform, wrapped at
// its width when `wrap` is on. Lines break at '\n'. The font is the runtime's text font
// (FontLibrary) unless one is given. Without a font (DejaVu Sans missing) the label draws nothing
// and says so once in the log.
//
// Text fits its box: with `shrinkToFit` (the default) a text that would not fit its rectangle at
// `fontSize` is drawn at the largest size that fits, down to `minFontSize`; a wrapping label first
// takes more lines, then shrinks. Only a text that does not fit even at `minFontSize` overflows
// (Overflows() says so), and is then drawn at `minFontSize`.

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 32.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool shrinkToFit = true;
    float minFontSize = 12.0f;   // canvas units; the smallest size shrinking goes to
    std::shared_ptr<Font> font;  // none: the default font

    Text() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }
    // Width and height the text needs at its size, wrapped at `maxWidth` (0: no wrapping).
    glm::vec2 PreferredSize(float maxWidth = 0.0f) const;
    // The size the text is drawn at in its rectangle: `fontSize`, or smaller when shrunk to fit.
    float EffectiveFontSize() const;
    // Where the drawn text lies, in the rectangle's own space (as GetRect): the lines' extent.
    UIRect TextBounds() const;
    // True when the text, drawn as it is, reaches beyond its rectangle (by more than a pixel).
    bool Overflows() const;
    void Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const override;

private:
    // The text broken into lines at one size, and that size's measures in canvas units.
    struct Layout {
        int pixelSize = 0;
        float unitsPerPixel = 1.0f;
        std::vector<std::u32string> lines;
        std::vector<float> widths;
        float lineHeight = 0.0f;
        float ascender = 0.0f;
        glm::vec2 size{0.0f};
    };
    Font* UsedFont() const;
    // Pixels per canvas unit the glyphs are rasterised at: the canvas's scale, so text is sharp.
    float RasterScale() const;
    std::vector<std::u32string> Lines(Font& usedFont, int pixelSize, float pixelsPerUnit, float maxWidth) const;
    Layout LayoutAt(Font& usedFont, float size, float maxWidth) const;
    // The size to draw at in a rectangle of `box` canvas units; remembered while nothing changes.
    float FittedSize(Font& usedFont, glm::vec2 box) const;
    // The lines as drawn in `box`: at the fitted size, wrapped at its width where the text wraps.
    Layout FittedLayout(Font& usedFont, const UIRect& box) const;
    // Where a block of lines `height` high starts at the top, and a line `width` wide starts at
    // the left, in `box` by the alignment.
    float BlockTop(const UIRect& box, float height) const;
    float LineLeft(const UIRect& box, float width) const;
    mutable std::shared_ptr<Font> defaultFont;
    mutable bool reportedMissingFont = false;
    struct FitMemo {
        std::string text;
        glm::vec2 box{-1.0f};
        float fontSize = 0.0f, minFontSize = 0.0f, lineSpacing = 0.0f, rasterScale = 0.0f;
        bool wrap = false, shrink = false;
        const Font* font = nullptr;
        float fitted = 0.0f;
    };
    mutable FitMemo memo;
};

}  // namespace Engine
