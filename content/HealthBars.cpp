#include "content/HealthBars.h"

#include "game/defence/Damageable.h"
#include "game/enemies/Zombie.h"
#include "game/ui/hud/Billboard.h"
#include "game/ui/hud/HealthBar.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Content {
namespace {

const HealthBarStyle kZombieBar{};
const HealthBarStyle kTowerBar{.size = {160.0f, 18.0f}, .metresPerUnit = 0.018f, .border = 2.5f,
                               .fill = {0.3f, 0.85f, 0.3f, 1.0f}};
const HealthBarStyle kWallBar{.size = {140.0f, 15.0f}, .metresPerUnit = 0.018f, .border = 2.5f,
                              .fill = {0.95f, 0.68f, 0.2f, 1.0f}};
constexpr float kZombieBarHeight = 2.25f;  // m over the feet: just over the head
constexpr float kTowerBarHeight = 5.0f;    // over the merlons
constexpr float kWallBarHeight = 1.7f;     // over the wall

// A pooled zombie comes back with its last bar: empty, maybe still gliding. It must come out
// hidden and full, or its first hit would show the bar filling up from nothing.
class HealthBarRefill final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Ref<HealthBar> bar;
    Engine::Ref<Engine::Slider> slider;

    void OnEnable() override {
        if (bar) bar->Hide();
        if (slider) slider->SetValue(1.0f);
    }
};

// Keeps a bar on a ring around the world origin (the wall), on the side facing the camera.
class StandOnRingTowardsCamera final : public Tolvane::Core::TolvaneBehaviour {
public:
    float radius = 6.0f;  // m
    float height = 1.7f;  // m

    void LateUpdate() override {
        if (!camera)
            if (Engine::Camera* main = Engine::Camera::Main(GetRuntime())) camera = main->GetTransform();
        if (!camera) return;
        glm::vec3 towards = camera->Position();
        towards.y = 0.0f;
        const float length = glm::length(towards);
        if (length < 1e-3f) return;
        transform().SetPosition(towards / length * radius + glm::vec3{0.0f, height, 0.0f});
    }

private:
    Engine::Ref<Engine::Transform> camera;
};

}  // namespace

Engine::Canvas& MakeWorldCanvas(Engine::GameObject& object, glm::vec2 size, float metresPerUnit,
                                BillboardRuntimeSet* billboards) {
    object.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::WorldSpace;
    // A billboard looks the way the camera looks, turned round to face it: seen from its back.
    // Mirroring x makes the canvas read left to right again.
    object.GetTransform().SetLocalScale({-metresPerUnit, metresPerUnit, metresPerUnit});
    object.AddComponent<Billboard>().set = billboards;
    return canvas;
}

HealthBar& AddHealthBar(Engine::GameObject& owner, Damageable& damageable, glm::vec3 offset, const HealthBarStyle& style,
                        HealthBarSet* bars, BillboardRuntimeSet* billboards) {
    Engine::Runtime& runtime = owner.GetRuntime();
    Engine::GameObject& object = runtime.CreateGameObject("HealthBar", &owner.GetTransform());
    object.GetTransform().SetLocalPosition(offset);
    MakeWorldCanvas(object, style.size, style.metresPerUnit, billboards);
    auto& back = object.AddComponent<Engine::Image>();
    back.color = style.back;
    back.raycastTarget = false;

    // The fill spans its area by the value: inset in an area of its own, a nearly empty bar is a
    // sliver, not a rectangle turned inside out by the border.
    Engine::GameObject& area = runtime.CreateGameObject("FillArea", &object.GetTransform());
    area.AddComponent<Engine::RectTransform>().Stretch(style.border);
    Engine::GameObject& fillObject = runtime.CreateGameObject("Fill", &area.GetTransform());
    auto& fillRect = fillObject.AddComponent<Engine::RectTransform>();
    fillRect.Stretch();
    auto& fill = fillObject.AddComponent<Engine::Image>();
    fill.color = style.fill;
    fill.raycastTarget = false;

    auto& slider = object.AddComponent<Engine::Slider>();
    slider.fillRect = &fillRect;
    slider.SetInteractable(false);
    slider.colors.disabledColor = {1.0f, 1.0f, 1.0f, 1.0f};  // a display, not a greyed-out control
    slider.SetValue(1.0f);

    auto& bar = object.AddComponent<HealthBar>();
    bar.set = bars;
    damageable.healthBar = &bar;
    return bar;
}

void AddZombieHud(Engine::GameObject& root, Zombie& zombie) {
    HudAssets* hud = FindHudAssets(root.GetRuntime());
    if (!hud) return;
    zombie.levitatingTextPool = hud->moneyTextPool;
    HealthBar& bar = AddHealthBar(root, zombie, {0.0f, kZombieBarHeight, 0.0f}, kZombieBar, hud->healthBars, hud->billboards);
    auto& refill = root.AddComponent<HealthBarRefill>();
    refill.bar = bar;
    refill.slider = *bar.GetGameObject().GetComponent<Engine::Slider>();
}

void AddStructureBars(Engine::Runtime& runtime, Damageable& tower, Damageable* barrier, float barrierRadius) {
    HudAssets* hud = FindHudAssets(runtime);
    HealthBarSet* bars = hud ? hud->healthBars : nullptr;
    BillboardRuntimeSet* billboards = hud ? hud->billboards : nullptr;
    AddHealthBar(tower.GetGameObject(), tower, {0.0f, kTowerBarHeight, 0.0f}, kTowerBar, bars, billboards);
    if (!barrier) return;
    HealthBar& wall = AddHealthBar(barrier->GetGameObject(), *barrier, {0.0f, kWallBarHeight, 0.0f}, kWallBar, bars, billboards);
    auto& stand = wall.GetGameObject().AddComponent<StandOnRingTowardsCamera>();
    stand.radius = barrierRadius;
    stand.height = kWallBarHeight;
}

}  // namespace Content
