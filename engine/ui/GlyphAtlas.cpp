#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace Engine {
namespace {

// White with no coverage, and the rows of `old` above: what the atlas is before more glyphs are
// drawn in.
std::shared_ptr<Texture> WhitePicture(int width, int height, const Texture* old) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    if (old) std::copy(old->Pixels().begin(), old->Pixels().end(), pixels.begin());
    return Texture::Create(width, height, std::move(pixels));
}

}  // namespace

std::shared_ptr<GlyphAtlas> GlyphAtlas::Shared() {
    static std::weak_ptr<GlyphAtlas> shared;
    if (auto existing = shared.lock()) return existing;
    auto made = std::make_shared<GlyphAtlas>();
    shared = made;
    return made;
}

GlyphAtlas::GlyphAtlas() : picture(WhitePicture(kWidth, height, nullptr)) {}

void GlyphAtlas::Grow() {
    height *= 2;
    // A new texture: its size changed, and the renderer keys its copy by texture.
    picture = WhitePicture(kWidth, height, picture.get());
}

std::optional<glm::ivec2> GlyphAtlas::Add(const uint8_t* coverage, int width, int rows, int pitch) {
    if (width <= 0 || rows <= 0 || width + 2 >= kWidth) return std::nullopt;
    if (shelfX + width + 1 > kWidth) {
        shelfX = 1;
        shelfY += shelfHeight + 1;
        shelfHeight = 0;
    }
    while (shelfY + rows + 1 > height && height < kMaxHeight) Grow();
    if (shelfY + rows + 1 > height) return std::nullopt;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) picture->SetAlpha(shelfX + x, shelfY + y, coverage[y * pitch + x]);
    const glm::ivec2 corner{shelfX, shelfY};
    shelfX += width + 1;
    shelfHeight = std::max(shelfHeight, rows);
    return corner;
}

}  // namespace Engine
