/*
 * Turns an image's fields into triangles by one of four routes. Populate asks Shaped first, and a
 * shaped rectangle becomes one or two rounded boxes. Otherwise a resolved icon draws itself, a
 * radial fill becomes a fan, and what remains is a single quad, cut short for a bar fill. The two
 * resolvers put a directly set texture before the sprite name, and Shaped relies on both, so a
 * picture or an icon rules shaping out.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedBox.h"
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

// A set texture rules the icon out before the library is asked, the same precedence as in
// ResolvedTexture.
const GlyphIcon* Image::ResolvedIcon() const {
    if (texture || sprite.empty()) return nullptr;
    return SpriteLibrary::Of(GetRuntime()).FindIcon(sprite);
}

// A Simple image ignores fillMethod, so Radial360 left in that field does not stop shaping. A
// sprite name that resolves to nothing still counts as a plain rectangle.
bool Image::Shaped() const {
    const bool bar = type == ImageType::Simple || fillMethod != FillMethod::Radial360;
    return (cornerRadius > 0.0f || depth > 0.0f || shine > 0.0f) && bar && !ResolvedTexture() && !ResolvedIcon();
}

namespace {

Color Scaled(const Color& c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// Moves each channel the share `by` of its way to white: 0.6 by 0.15 gives 0.66. Alpha is kept.
Color Lighter(const Color& c, float by) {
    return {c.r + (1.0f - c.r) * by, c.g + (1.0f - c.g) * by, c.b + (1.0f - c.b) * by, c.a};
}

// A disabled control's colour: mostly grey, a hint of its own colour left, a little darker.
Color Greyed(const Color& c) {
    // Weighted brightness, from which each channel keeps a fifth of its distance. Pure red has
    // grey 0.3, so red becomes 0.44 * 0.7 + 0.08 = 0.388, and green and blue become 0.24 * 0.7 +
    // 0.08 = 0.248.
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const auto toward = [grey](float channel) { return (grey + (channel - grey) * 0.2f) * 0.7f + 0.08f; };
    return {toward(c.r), toward(c.g), toward(c.b), c.a};
}

}  // namespace

void Image::Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const {
    if (Shaped()) {
        const RectTransform* rect = GetRectTransform();
        if (!rect) return;
        Color face = DrawColor();
        if (face.a <= 0.0f) return;
        // A disabled control is shown by its grey, not by fading: a faded one shows the battle through.
        if (stateLook == StateLook::Disabled) face = Greyed(color);
        UIRect r = rect->GetRect();
        if (type == ImageType::Filled) {
            // A bar's shown share is a shorter box of the same shape.
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            // For a 200 wide bar at fillAmount 0.25, 50 is shown. With fillOrigin 1 the box also
            // starts 150 further along, so its far end stays put.
            const float shown = r.size[axis] * std::clamp(fillAmount, 0.0f, 1.0f);
            if (shown <= 0.0f) return;
            if (fillOrigin == 1) r.min[axis] += r.size[axis] - shown;
            r.size[axis] = shown;
        }
        // One screen pixel in canvas units: 0.5 when the canvas draws 2 pixels per unit.
        const float feather = 1.0f / PixelsPerUnit();
        // At most a quarter of the height, so a deep edge on a low bar still leaves a face: depth
        // 8 on a height of 20 gives 5.
        const float edge = std::clamp(depth, 0.0f, r.size.y * 0.25f);
        const bool pressed = stateLook == StateLook::Pressed;
        const float light = stateLook == StateLook::Disabled ? 0.0f : shine;
        if (edge > 0.0f) {
            // The edge under the face, the face on top: raised by the edge, or sunk onto it while pressed.
            const Color side = Scaled(face, 0.62f);
            RoundedBox{.rect = r, .radius = cornerRadius, .top = side, .bottom = side, .feather = feather}.Populate(list, toDrawSpace);
        }
        // A pressed face drops three quarters of the edge. With an edge of 4 its bottom goes from
        // 4 to 1 above the rectangle's, and its height stays the same.
        const float sink = pressed ? edge * 0.75f : 0.0f;
        const UIRect top{{r.min.x, r.min.y + edge - sink}, {r.size.x, r.size.y - edge}};
        // Shine works both ways: 0.15 lifts the top 15% towards white and multiplies the bottom by
        // 0.925.
        RoundedBox{.rect = top,
                   .radius = cornerRadius,
                   .top = Lighter(pressed ? Scaled(face, 0.9f) : face, light),
                   .bottom = Scaled(pressed ? Scaled(face, 0.9f) : face, 1.0f - light * 0.5f),
                   .feather = feather}
            .Populate(list, toDrawSpace);
        return;
    }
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
    // Fractions run upwards, so a picture's top edge, fraction 1, reads v = 0.
    auto uv = [&](glm::vec2 fraction) { return glm::vec2{fraction.x, flipV ? 1.0f - fraction.y : fraction.y}; };

    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // The same cut fractions give both corners and texture coordinates, so a bar crops its picture
    // instead of squeezing it.
    glm::vec2 low{0.0f}, high{1.0f};
    if (type == ImageType::Filled && fillMethod != FillMethod::Radial360) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (fill <= 0.0f) return;
        if (fillOrigin == 1) low[axis] = 1.0f - fill;
        else high[axis] = fill;
    }
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        if (fill <= 0.0f) return;
        // A fan from the centre, starting at the origin side and sweeping `fill` of a turn.
        constexpr int kSteps = 48;
        // Origins 0 to 3 give -90, 0, 90 and 180 degrees: bottom, right, top, left. With y up, a
        // clockwise sweep is negative.
        const float start = glm::pi<float>() * (-0.5f + 0.5f * static_cast<float>(std::clamp(fillOrigin, 0, 3)));
        const float sweep = 2.0f * glm::pi<float>() * fill * (fillClockwise ? -1.0f : 1.0f);
        std::vector<glm::vec3> points{place({0.5f, 0.5f})};
        std::vector<glm::vec2> uvs{uv({0.5f, 0.5f})};
        // Segments in proportion to the slice: a fill of 0.25 takes 12 steps and 13 rim points,
        // and the smallest slice still gets one step.
        const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * fill)));
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
            glm::vec2 d{std::cos(angle), std::sin(angle)};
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
