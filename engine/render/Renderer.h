#pragma once
// Draws the runtime's scene every frame (OnRender): every enabled camera in order of depth, the
// ones with a target texture first, then the screen-space canvases on top. Added to a runtime
// only when there is an OpenGL context (windowed play, screenshots, render tests), so headless
// runs never touch a GPU.
//
// The frame is drawn into the renderer's own frame buffer at the runtime's screen size, so that
// it can be read back (screenshots) also from a hidden window; Present() copies it to the window.
// Mesh renderers that share a mesh and a material look are drawn with one instanced call. A mesh
// with levels (see Mesh) is drawn at the coarsest level whose error covers at most the detail
// tolerance on screen, chosen per renderer and camera from its distance, size and the target's
// pixels, so the same figure is full detail in a close-up and a few hundred triangles far away.

#include "engine/core/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;   // mesh renderers drawn (after culling), summed over cameras
    int triangles = 0;   // every triangle drawn: meshes, sprites, trails and canvases
    int sprites = 0;
    int cameras = 0;
};

// An RGBA picture read back from the GPU, rows from the top down.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer final : public RuntimeSystem {
public:
    // Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context (Window::Open makes one) and uses
    // the shading language of the one it finds; throws std::runtime_error when its shaders cannot
    // be built there. The first OpenGL error of a frame is logged once, as an error line.
    explicit Renderer(Runtime& runtime);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void OnRender() override;

    // Frees every GPU object while the context still exists; the renderer draws nothing after.
    // The windowed loop calls it before closing its window (the runtime outlives the window).
    void Shutdown();

    // Copies the last frame to the default frame buffer of `drawableWidth` x `drawableHeight`.
    void Present(int drawableWidth, int drawableHeight);
    // The last frame drawn.
    FramePixels ReadFrame() const;
    // The pixels of a render target after the last frame; empty for any other texture.
    FramePixels ReadTexture(const class Texture& target) const;
    // Writes the last frame as a PNG file; false and `error` on failure.
    bool WriteScreenshot(const std::filesystem::path& file, std::string& error) const;

    const RenderStats& LastFrameStats() const { return stats; }

    // How far, in pixels of the target, a coarser level's surface may lie from the finest one's.
    // Up to a pixel a change of level does not show (consecutive levels differ by about half of
    // it); 0 draws every mesh at its finest. Negative counts as 0; kept until Shutdown().
    static constexpr float kDefaultDetailTolerance = 1.0f;
    void SetDetailTolerance(float pixels);
    float DetailTolerance() const;

private:
    struct Impl;
    Runtime& runtime;
    std::unique_ptr<Impl> impl;
    RenderStats stats;
};

// Writes an RGBA picture (rows from the top) as PNG; false and `error` on failure.
bool WritePng(const std::filesystem::path& file, const FramePixels& pixels, std::string& error);

}  // namespace Engine
