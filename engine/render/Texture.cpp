/*
 * Holds pictures as plain RGBA memory and marks each accepted edit by raising the version. Load
 * decodes through stb_image and hands the result to Create, which makes the buffer match the
 * clamped size; the setters rely on that match. Render targets hold no pixels, so both setters
 * ignore them.
 */
#include "engine/render/Texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>

namespace Engine {
namespace {
// Atomic, so textures created on different threads still get distinct ids; the first is 1.
std::atomic<uint64_t> lastTextureId{0};
}

Texture::Texture() : id(++lastTextureId) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<uint8_t> rgba) {
    std::shared_ptr<Texture> texture{new Texture()};
    texture->width = std::clamp(width, 1, 8192);
    texture->height = std::clamp(height, 1, 8192);
    const size_t expected = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
    // A clamped side also discards the caller's pixels: 9000 x 10 becomes 8192 x 10 in white.
    if (rgba.size() != expected || width != texture->width || height != texture->height) rgba.assign(expected, 255);
    texture->pixels = std::move(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
    std::shared_ptr<Texture> texture{new Texture()};
    texture->width = std::clamp(width, 1, 4096);
    texture->height = std::clamp(height, 1, 4096);
    texture->renderTarget = true;
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds, which the copy below counts on.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "cannot read the picture " + file.string() + ": " + stbi_failure_reason();
        return nullptr;
    }
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return Create(width, height, std::move(rgba));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Create(1, 1, {255, 255, 255, 255});
    return white;
}

void Texture::SetAlpha(int x, int y, uint8_t alpha) {
    if (renderTarget || x < 0 || y < 0 || x >= width || y >= height) return;
    // Alpha is the fourth byte: in a picture 4 wide, x 1, y 2 gives (2 * 4 + 1) * 4 + 3 = 39.
    pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] = alpha;
    ++version;
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (renderTarget || rgba.size() != pixels.size()) return;
    pixels = std::move(rgba);
    ++version;
}

}  // namespace Engine
