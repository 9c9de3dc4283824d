#pragma once
// A UI text label: UTF-8 text in one size and colour, aligned in its RectTransform, wrapped at
// its width when `wrap` is on. Lines break at '\n'. The font is the runtime's text font
// (FontLibrary) unless one is given. Without a font (DejaVu Sans missing) the label draws nothing
// and says so once in the log.

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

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
    std::shared_ptr<Font> font;  // none: the default font

    Text() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }
    // Width and height the text needs at its size, wrapped at `maxWidth` (0: no wrapping).
    glm::vec2 PreferredSize(float maxWidth = 0.0f) const;
    void Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const override;

private:
    Font* UsedFont() const;
    // Pixels per canvas unit the glyphs are rasterised at: the canvas's scale, so text is sharp.
    float RasterScale() const;
    std::vector<std::u32string> Lines(Font& usedFont, int pixelSize, float pixelsPerUnit, float maxWidth) const;
    mutable std::shared_ptr<Font> defaultFont;
    mutable bool reportedMissingFont = false;
};

}  // namespace Engine
