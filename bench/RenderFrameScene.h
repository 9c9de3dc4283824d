#pragma once
// The scene of the render frame benchmark, also drawn by the renderer's tests so that they hold
// it to a phone's budget: `figures` humanoids (5 renderers each) on rings around a ground disk,
// seen from above as the battle is, and a HUD of 20 labels; optionally a world-space health bar
// over every figure, as a hard-fought wave has. The figures are of primitives, or of a model (the
// game's zombie: a wave of 300 of them is what a battle must hold to).

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Figures.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace RenderFrameScene {

// The battle of 300 figures that a low-end phone must draw within its budget.
inline constexpr int kBattleFigures = 300;
inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 960;

// A health bar over `figure`: a small world-space canvas of two images that, as the game's bars,
// do not catch taps.
inline void AddWorldBar(Engine::Runtime& runtime, Engine::GameObject& figure, int i) {
    Engine::GameObject& bar = runtime.CreateGameObject("Bar", &figure.GetTransform());
    bar.GetTransform().SetLocalPosition({0.0f, 2.25f, 0.0f});
    bar.GetTransform().SetLocalScale({-0.014f, 0.014f, 0.014f});
    bar.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 14.0f});
    bar.AddComponent<Engine::Canvas>().renderMode = Engine::CanvasRenderMode::WorldSpace;
    auto& back = bar.AddComponent<Engine::Image>();
    back.color = {0.08f, 0.08f, 0.1f, 0.85f};
    back.raycastTarget = false;
    Engine::GameObject& fill = runtime.CreateGameObject("Fill", &bar.GetTransform());
    auto& rect = fill.AddComponent<Engine::RectTransform>();
    rect.Stretch(2.0f);
    rect.anchorMax.x = 0.25f + 0.75f * static_cast<float>(i % 4) / 3.0f;
    auto& fillImage = fill.AddComponent<Engine::Image>();
    fillImage.color = {0.9f, 0.2f, 0.16f, 1.0f};
    fillImage.raycastTarget = false;
}

// The game's zombie, from the game's data folder `assets`.
inline Engine::ModelPtr LoadZombie(const std::filesystem::path& assets, std::string& error) {
    return Engine::LoadModelFile(assets / "models" / "zombie.glb", error);
}

inline void Build(Engine::Runtime& runtime, int figures, bool bars, const Engine::Model* model = nullptr) {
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
        if (model) {
            const auto humanoid = Engine::Figures::BuildHumanoid(figure, *model);
            humanoid.leftArm->SetLocalEulerAngles({-80.0f, 0.0f, 0.0f});  // arms forward, as they walk
            humanoid.rightArm->SetLocalEulerAngles({-75.0f, 0.0f, 0.0f});
        } else {
            Engine::Figures::BuildHumanoid(figure);
        }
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

}  // namespace RenderFrameScene
