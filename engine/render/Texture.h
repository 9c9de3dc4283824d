#pragma once
// A picture for materials and UI images, or a render target that a camera draws into.
//
// Pixels are RGBA, 8 bits a channel, rows from the top down. The GPU copy is made by the
// renderer when it first draws the texture and refreshed whenever Version() grows; headless,
// textures are plain memory. A render target has no pixels of its own on the CPU side.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
    // A picture of `width` x `height` (both >= 1) from `rgba` (4 bytes a pixel, top row first);
    // a buffer of the wrong size is replaced by opaque white.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba);
    // A target for Camera::targetTexture; sizes are clamped to 1 ... 4096.
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
    // Reads a PNG (or JPEG) file; on failure returns nullptr and says why in `error`.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string& error);
    // One opaque white pixel: what a plain-coloured image or material samples.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsRenderTarget() const { return renderTarget; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Replaces the pixels (same size); the GPU copy follows on the next draw.
    void SetPixels(std::vector<uint8_t> rgba);
    // Sets one pixel's alpha in place (x, y within the picture, top row first), without copying
    // the picture: for pictures drawn into piece by piece. The GPU copy follows on the next draw.
    void SetAlpha(int x, int y, uint8_t alpha);
    // Smooth (bilinear) or blocky (nearest) sampling.
    bool smooth = true;

    uint64_t Id() const { return id; }           // unique in the process
    uint64_t Version() const { return version; }  // grows with every change of the pixels

private:
    Texture();
    uint64_t id;
    uint64_t version = 1;
    int width = 1;
    int height = 1;
    bool renderTarget = false;
    std::vector<uint8_t> pixels;
};

}  // namespace Engine
