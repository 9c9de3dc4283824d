#pragma once
// A UI image: a tint colour over a picture (or a plain rectangle), filling its RectTransform.
// A Filled image shows only `fillAmount` of itself: a bar growing from one side, or a pie
// slice growing around the centre. A sprite may name an icon (GlyphIcon) instead of a picture:
// the icon is drawn whole in the largest square centred in the rectangle, tinted by the colour.
// A plain rectangle (no picture; a bar fill at most) may be shaped: rounded corners, a face lit from
// above, and a darker edge under the face that gives it depth; a shaped face sinks onto that edge
// while its control is pressed, and turns grey while the control is disabled (opaque still, so
// nothing behind shows through it).

#include "engine/render/Texture.h"
#include "engine/ui/GlyphIcon.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    // Share of the picture shown, from 0 (nothing) to 1 (all); used by radial and bar fills.
    float fillAmount = 1.0f;
    // Name of the picture or icon to draw (see SpriteLibrary); empty, or a name the library does
    // not hold, draws a plain rectangle of `color`.
    std::string sprite;
    // A picture given directly (a render target, a generated texture); wins over `sprite`.
    std::shared_ptr<Texture> texture;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Canvas units of the corners' curve; 0: square corners.
    float cornerRadius = 0.0f;
    // Canvas units of the darker edge under the face; 0: flat.
    float depth = 0.0f;
    // How much lighter the face's top is than its bottom (0: one colour; 0.15: a soft light).
    float shine = 0.0f;

    // Whether the rectangle is drawn shaped (rounded, deep or lit) rather than as one flat quad.
    bool Shaped() const;

    // The picture drawn: `texture`, else the named sprite, else none (plain colour).
    std::shared_ptr<Texture> ResolvedTexture() const;
    // The icon drawn: the one the sprite names, unless a texture is given; else null.
    const GlyphIcon* ResolvedIcon() const;
    void Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const override;
};

}  // namespace Engine
