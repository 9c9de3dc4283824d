// One rendered frame of a battle-sized scene: 300 figures (6 renderers each), a tower, particles
// and a HUD, drawn by Mesa's software renderer at 540 x 960; optionally with a world-space health
// bar over every figure, as a hard-fought wave has. Reports CPU time per frame and the draw calls,
// instances and triangles of the frame. Skips when no OpenGL context can be made.

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Figures.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A health bar over `figure`: a small world-space canvas of two images.
void AddWorldBar(Engine::Runtime& runtime, Engine::GameObject& figure, int i) {
    Engine::GameObject& bar = runtime.CreateGameObject("Bar", &figure.GetTransform());
    bar.GetTransform().SetLocalPosition({0.0f, 2.25f, 0.0f});
    bar.GetTransform().SetLocalScale({-0.014f, 0.014f, 0.014f});
    bar.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 14.0f});
    bar.AddComponent<Engine::Canvas>().renderMode = Engine::CanvasRenderMode::WorldSpace;
    bar.AddComponent<Engine::Image>().color = {0.08f, 0.08f, 0.1f, 0.85f};
    Engine::GameObject& fill = runtime.CreateGameObject("Fill", &bar.GetTransform());
    auto& rect = fill.AddComponent<Engine::RectTransform>();
    rect.Stretch(2.0f);
    rect.anchorMax.x = 0.25f + 0.75f * static_cast<float>(i % 4) / 3.0f;
    fill.AddComponent<Engine::Image>().color = {0.9f, 0.2f, 0.16f, 1.0f};
}

void BuildScene(Engine::Runtime& runtime, int figures, bool bars) {
    Engine::GameObject& eye = runtime.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0, 14, -18});
    eye.GetTransform().LookAt({0, 0, 0});
    eye.AddComponent<Engine::Camera>();
    runtime.CreateGameObject("Sun").AddComponent<Engine::Light>().GetTransform().SetEulerAngles({50, -30, 0});
    Engine::Figures::AddShape(runtime, "Ground", Engine::Primitives::Shared(Engine::Primitives::Shape::Disk),
                              Engine::Color{0.4f, 0.6f, 0.3f, 1}, nullptr, {}, {30, 1, 30});
    for (int i = 0; i < figures; ++i) {
        Engine::GameObject& figure = runtime.CreateGameObject("Figure");
        const float a = static_cast<float>(i) * 2.399f, r = 4.0f + static_cast<float>(i % 10);
        figure.GetTransform().SetPosition({std::sin(a) * r, 0, std::cos(a) * r});
        Engine::Figures::BuildHumanoid(figure);
        if (bars) AddWorldBar(runtime, figure, i);
    }
    Engine::GameObject& canvas = runtime.CreateGameObject("HUD");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    for (int i = 0; i < 20; ++i) {
        Engine::GameObject& label = runtime.CreateGameObject("Label", &canvas.GetTransform());
        label.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {0.0f, -30.0f - 40.0f * static_cast<float>(i)}, {300, 36});
        label.AddComponent<Engine::Image>().color = {0, 0, 0, 0.3f};
        std::string money = std::to_string(1250 * i);
        money.insert(money.begin(), '$');
        label.AddComponent<Engine::Text>().text = money;
    }
}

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
    auto& renderer = runtime.AddSystem<Engine::Renderer>(runtime);
    BuildScene(runtime, static_cast<int>(state.range(0)), state.range(1) != 0);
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
// Second argument: 1 puts a world-space health bar over every figure.
BENCHMARK(BM_RenderFrame)->Args({50, 0})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);

}  // namespace
