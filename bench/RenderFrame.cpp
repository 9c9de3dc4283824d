// One rendered frame of a battle-sized scene (RenderFrameScene.h): 300 figures, a ground and a
// HUD, drawn by Mesa's software renderer at 540 x 960; optionally with a world-space health bar
// over every figure. Reports time per frame and the draw calls, instances and triangles of the
// frame: a low-end phone draws about 150k triangles in 50 calls. Skips when no OpenGL context
// can be made.

#include "bench/RenderFrameScene.h"

#include "content/DesignerData.h"

#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_RenderFrame(benchmark::State& state) {
    Engine::WindowOptions options;
    options.hidden = true;
    options.allowWithoutDisplay = true;
    std::string error;
    const auto window = Engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    Engine::RuntimeSettings settings;
    settings.consoleLog = false;
    Engine::Runtime runtime{settings};
    runtime.GetScreen().width = RenderFrameScene::kScreenWidth;
    runtime.GetScreen().height = RenderFrameScene::kScreenHeight;
    auto& renderer = runtime.AddSystem<Engine::Renderer>(runtime);
    Engine::ModelPtr zombie;
    if (state.range(2) != 0) {
        zombie = RenderFrameScene::LoadZombie(Content::DefaultAssetsFolder(), error);
        if (!zombie) {
            state.SkipWithError(("no zombie model: " + error).c_str());
            return;
        }
    }
    RenderFrameScene::Build(runtime, static_cast<int>(state.range(0)), state.range(1) != 0, zombie.get());
    runtime.Frame(1.0f / 60.0f);  // uploads meshes and the glyphs
    for (auto _ : state) {
        runtime.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(renderer.ReadFrame().rgba.data());  // waits for the GPU to finish
    }
    const Engine::RenderStats& stats = renderer.LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    renderer.Shutdown();
}
// Second argument: 1 puts a world-space health bar over every figure. Third: 1 draws the game's
// modelled zombie instead of the primitive figure.
BENCHMARK(BM_RenderFrame)
    ->Args({50, 0, 0})
    ->Args({RenderFrameScene::kBattleFigures, 0, 0})
    ->Args({RenderFrameScene::kBattleFigures, 1, 0})
    ->Args({RenderFrameScene::kBattleFigures, 0, 1})
    ->Args({RenderFrameScene::kBattleFigures, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
