// What the screens cost a frame: every shown screen-space canvas of the battle screen laid out and
// turned into quads, as the renderer asks each frame (no GPU needed), on a current phone with a
// notch. With the counters' numbers changing every frame (a shower of coins), every label whose
// text changes is fitted to its box again. The layout audit over the whole screen, which the
// tests and the gallery run once a picture. And the event system's part of a frame without a
// pointer (a phone between taps): following since when each of the screen's controls has been
// showing, which it does every frame.
//
// Arguments: 0: the texts stay; 1: the counters change every frame.

#include "content/showcase/ShowcaseGame.h"
#include "content/showcase/ShowcaseState.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawList.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

const Content::ScreenShape kPhone{"1080x2340-notch", 1080, 2340, {.top = 132.0f, .bottom = 66.0f}};

std::unique_ptr<Content::ShowcaseGame> Battle(const std::string& name) {
    static const auto states = Content::ShowcaseStates();
    for (const auto& state : states)
        if (state.name == "battle-morning") {
            auto game = std::make_unique<Content::ShowcaseGame>(
                state, kPhone, std::filesystem::temp_directory_path() / ("tolvane-bench-" + std::to_string(::getpid()) + name));
            std::string error;
            if (!game->Reach(error)) throw std::runtime_error(error);
            return game;
        }
    throw std::logic_error("no battle among the showcase's states");
}

void BM_ScreenLayout(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    auto game = Battle("layout");
    Engine::Runtime& runtime = game->Runtime();
    auto& saveData = game->Assets().saveData;
    Engine::UIDrawList list;
    int32_t coins = 0;
    for (auto _ : state) {
        if (changing) saveData.AddMoney(++coins % 2 ? 1 : 99991);
        list.Clear();
        for (const Engine::Canvas* canvas : Engine::Canvas::RootCanvases(runtime))
            if (canvas->renderMode == Engine::CanvasRenderMode::ScreenSpaceOverlay) canvas->Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
}

void BM_LayoutAudit(benchmark::State& state) {
    auto game = Battle("audit");
    size_t findings = 0;
    for (auto _ : state) {
        const Engine::LayoutAudit audit{game->Runtime()};
        findings = audit.Findings().size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}

void BM_EventSystemFrame(benchmark::State& state) {
    auto game = Battle("events");
    Engine::Runtime& runtime = game->Runtime();
    Engine::EventSystem& events = Engine::EventSystem::Of(runtime);
    for (auto _ : state) {
        events.OnFrameBegin();
        benchmark::DoNotOptimize(events.HoveredGameObject());
    }
    size_t controls = 0;
    for (const Engine::Selectable* control : runtime.FindObjectsOfType<Engine::Selectable>())
        if (control->ShowingSince() >= 0.0) ++controls;
    state.counters["showing controls"] = static_cast<double>(controls);
    state.counters["watched controls"] = static_cast<double>(runtime.FindObjectsOfType<Engine::Selectable>().size());
}

BENCHMARK(BM_ScreenLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventSystemFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAudit)->Unit(benchmark::kMillisecond);

}  // namespace
