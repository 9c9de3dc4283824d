#pragma once
// One picture for the glyphs of every font in use (white, the glyph's coverage in alpha), so that
// text and the icons beside it draw from one texture, in one batch. Glyphs are packed on shelves;
// the picture grows taller as it fills, up to 4096 rows, and a glyph that no longer fits is left
// out. Works headless: the renderer uploads the picture whenever it has changed.
//
// Fonts share the atlas while any of them lives (Shared); it goes with the last of them, so fonts
// loaded again start from an empty one.

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    // The atlas the fonts alive now use, or a new one.
    static std::shared_ptr<GlyphAtlas> Shared();

    GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies a coverage bitmap of `width` x `height` pixels (rows `pitch` bytes apart, top row
    // first) in; returns its top-left corner, or none when the atlas is full.
    std::optional<glm::ivec2> Add(const uint8_t* coverage, int width, int height, int pitch);

    // The picture; a new texture whenever the atlas has grown (the old one keeps what it had).
    const std::shared_ptr<Texture>& Picture() const { return picture; }
    glm::vec2 Size() const { return {static_cast<float>(kWidth), static_cast<float>(height)}; }

private:
    void Grow();

    int height = 512;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    std::shared_ptr<Texture> picture;  // after its height, which it is made with
};

}  // namespace Engine
