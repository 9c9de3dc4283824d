#include "content/HudAssets.h"

#include "content/HealthBars.h"

#include "game/ui/hud/BillboardUpdater.h"
#include "game/ui/hud/LevitatingText.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FigureClips.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Content {
namespace {

constexpr glm::vec2 kMoneyTextSize{240.0f, 70.0f};  // canvas units
constexpr float kMoneyTextMetresPerUnit = 0.017f;   // "Levitate" rises 120 units: about 2 m
constexpr float kMoneyTextFontSize = 50.0f;
constexpr float kMoneyTextHold = 0.45f;             // share of the life at full strength, then it fades
constexpr Engine::Color kMoneyGold{1.0f, 0.86f, 0.25f, 1.0f};
constexpr int32_t kMoneyTextStartSize = 16;

// A label taken from the pool starts over: at rest, opaque, and the animator back to "Idle", so
// that the "Levitate" it is about to get plays from its start even if the last one never ended
// (a label released on the very frame its rise ended). Then it fades through its life.
class MoneyTextFade final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Text* text = nullptr;
    Engine::Animator* animator = nullptr;
    float lifetime = HudAssets::kMoneyTextSeconds;

    void OnEnable() override {
        fade.Kill();
        if (animator) animator->Play("Idle");
        if (!text) return;
        if (auto* rect = text->GetGameObject().GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
        text->color.a = 1.0f;
        Engine::Text* label = text;
        fade = Engine::TweenSystem::Of(GetRuntime())
                   .Custom([label](float t) { label->color.a = t < kMoneyTextHold ? 1.0f : (1.0f - t) / (1.0f - kMoneyTextHold); },
                           lifetime)
                   .SetEase(Engine::Ease::Linear)
                   .SetTarget(*text);
    }
    void OnDisable() override { fade.Kill(); }

private:
    Engine::Tween fade;
};

void BuildMoneyText(Engine::GameObject& root, BillboardRuntimeSet* billboards) {
    MakeWorldCanvas(root, kMoneyTextSize, kMoneyTextMetresPerUnit, billboards);
    Engine::GameObject& textObject = root.GetRuntime().CreateGameObject("Text", &root.GetTransform());
    textObject.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.0f, 0.0f}, kMoneyTextSize);
    auto& text = textObject.AddComponent<Engine::Text>();
    text.fontSize = kMoneyTextFontSize;
    text.color = kMoneyGold;
    text.wrap = false;
    // The clip moves the rectangle it is played on: the text rises inside the label's canvas.
    auto& animator = textObject.AddComponent<Engine::Animator>();
    animator.controller = Engine::FigureClips::PanelController();

    auto& label = root.AddComponent<LevitatingText>();
    label.text = &text;
    label.animator = &animator;
    label.lifetime = HudAssets::kMoneyTextSeconds;
    auto& fade = root.AddComponent<MoneyTextFade>();
    fade.text = &text;
    fade.animator = &animator;
}

}  // namespace

HudAssets& CreateHudAssets(Engine::Runtime& runtime) {
    Engine::AssetRegistry& registry = runtime.Assets();
    auto& hud = registry.Create<HudAssets>(HudAssets::kPath);
    hud.healthBars = &registry.Create<HealthBarSet>("RuntimeSets/HealthBars");
    hud.billboards = &registry.Create<BillboardRuntimeSet>("RuntimeSets/Billboards");
    BillboardRuntimeSet* billboards = hud.billboards;

    auto& moneyText = registry.Create<Engine::ObjectTemplate>("Templates/MoneyText");
    moneyText.SetBuilder([billboards](Engine::GameObject& root) { BuildMoneyText(root, billboards); });
    hud.moneyTextPool = &registry.Create<Tolvane::Core::ObjectPool>("Pools/MoneyText");
    hud.moneyTextPool->SetTag("MoneyText");
    hud.moneyTextPool->SetTemplate(moneyText);
    hud.moneyTextPool->SetStartSize(kMoneyTextStartSize);

    hud.billboardUpdaterTemplate = &registry.Create<Engine::ObjectTemplate>("Templates/BillboardUpdater");
    hud.billboardUpdaterTemplate->SetBuilder([billboards](Engine::GameObject& root) {
        auto& updater = root.AddComponent<BillboardUpdater>();
        updater.set = billboards;
        // The level has more than one camera (the zone map draws into a picture): the main one.
        if (Engine::Camera* camera = Engine::Camera::Main(root.GetRuntime())) updater.cameraTransform = &camera->GetTransform();
    });
    return hud;
}

HudAssets* FindHudAssets(Engine::Runtime& runtime) { return runtime.Assets().Find<HudAssets>(HudAssets::kPath); }

}  // namespace Content
