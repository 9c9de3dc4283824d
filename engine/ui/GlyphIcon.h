#pragma once
// A picture made of a font's glyphs, as icon fonts give them: layers stacked in one square, each a
// glyph with its own colour, size and place. FreeType rasterises every layer at the size it is
// drawn at (through the font's atlas), so an icon is sharp at every size. UI images draw one when
// their sprite names it (SpriteLibrary::AddIcon).
//
// A layer's glyph fills its square as the font's em square: an icon font's glyph keeps its own
// margins, so layers of one font line up. Icons are drawn whole; image fills do not apply.

#include "engine/ui/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace Engine {

struct GlyphIcon {
    struct Layer {
        char32_t code = 0;
        Color color{};
        float scale = 1.0f;      // the layer's square as a share of the icon's, > 0
        glm::vec2 offset{0.0f};  // the layer's centre from the icon's, in icon squares; +y up
    };

    std::shared_ptr<Font> font;  // none: the icon draws nothing
    std::vector<Layer> layers;   // drawn first to last, the last on top

    // Appends the layers' quads for an icon filling the largest square centred in `rect` (canvas
    // units, in the space `toDrawSpace` maps), at `pixelsPerUnit` screen pixels per canvas unit,
    // each layer's colour multiplied by `tint`.
    void Populate(UIDrawList& list, const glm::mat4& toDrawSpace, const UIRect& rect, float pixelsPerUnit,
                  Color tint) const;
};

}  // namespace Engine
