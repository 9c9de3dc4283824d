#include "content/Hud.h"

#include "content/EconomyAssets.h"
#include "content/HealthBars.h"
#include "content/ui/IconSet.h"
#include "content/ui/UiParts.h"

#include "game/core/boot/GameStateVariable.h"
#include "game/defence/FireRateBoostEffect.h"
#include "game/ui/hud/FireRateBoostButton.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/hud/FireRateBoostTimer.h"
#include "game/ui/hud/FireRateField.h"
#include "game/ui/hud/TapToSpeedUp.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FigureClips.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Content {
namespace {

using Engine::Color;
using Engine::GameObject;
using namespace Ui;

constexpr int kHudOrder = 5;           // over the day bar, under the economy's counters and buttons
constexpr int kBoostOfferOrder = 25;   // over every screen but the tutorial's
constexpr int kKey = 0x4d0d;           // identifies the HUD's handlers on shared events
// The boost button and countdown: from the safe area's bottom-right corner.
constexpr glm::vec2 kBoostPlace{1.0f, 0.0f};
constexpr glm::vec2 kBoostPosition{-66.0f, 388.0f};
constexpr glm::vec2 kBoostSize{100.0f, 84.0f};
const Color kAdvert{0.62f, 0.3f, 0.85f, 1.0f};
const Color kPanel{0.08f, 0.1f, 0.16f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
const Color kPill{0.0f, 0.0f, 0.0f, 0.45f};
const Color kGrey{0.3f, 0.32f, 0.38f, 1.0f};

// --- the pieces ----------------------------------------------------------------------------------

TapToSpeedUp& BuildTapToSpeedUp(Engine::Runtime& runtime, const GameAssets& assets, Engine::Transform& safe) {
    // Low on the battlefield, clear of the tower and the wall, over the phase buttons, between the
    // soldier button's free offer and the commander's skill button.
    GameObject& root = Rect(runtime, "TapToSpeedUp", safe, {0.5f, 0.0f}, {0.0f, 240.0f}, {260.0f, 44.0f});
    GameObject& prompt = Rect(runtime, "Prompt", root.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 44.0f});
    Shaped(Fill(prompt, Color{0.0f, 0.0f, 0.0f, 0.35f}, Taps::PassThrough), Shape::Pill);
    Label(runtime, prompt.GetTransform(), "TAP TO SPEED UP", 28.0f);
    auto& bounce = prompt.AddComponent<Engine::Animator>();
    bounce.controller = Engine::FigureClips::PanelController();
    prompt.SetActive(false);  // it comes a few seconds into a wave

    auto& tap = root.AddComponent<TapToSpeedUp>();
    tap.prompt = &prompt;
    tap.animator = &bounce;
    tap.targetVariable.UseConstant = false;
    tap.targetVariable.Variable = assets.battle->shootFrequencyMultiplier;
    tap.hapticPlayer = &assets.sounds.hapticPlayer;
    return tap;
}

FireRateField& BuildFireRateField(Engine::Runtime& runtime, const GameAssets& assets, PhaseButton& fireRateButton) {
    // Over the fire-rate button, so it shows with the phase buttons during a wave: what the taps
    // speed up, named over the number, so that "x1.00" reads as the soldiers' fire rate.
    GameObject& pill = Rect(runtime, "FireRateField", fireRateButton.GetTransform(), {0.5f, 1.0f}, {0.0f, 26.0f},
                            {124.0f, 42.0f});
    Shaped(Fill(pill, kPill, Taps::PassThrough), Shape::Box);
    AddText(Rect(runtime, "Caption", pill.GetTransform(), {0.5f, 1.0f}, {0.0f, -8.0f}, {116.0f, 14.0f}), "FIRE RATE", 13.0f,
            Engine::TextAlignment::MiddleCenter, Color{1.0f, 0.85f, 0.4f, 1.0f})
        .minFontSize = 9.0f;
    auto& field = pill.AddComponent<FireRateField>();
    field.fireRateUpgrade = &assets.upgrades.fireRate;
    GameObject& value = Rect(runtime, "Value", pill.GetTransform(), {0.5f, 0.0f}, {0.0f, 14.0f}, {116.0f, 26.0f});
    field.fireRateText = &AddText(value, "x1.00", 24.0f);
    field.shootFrequencyMultiplier = assets.battle->shootFrequencyMultiplier;
    field.boostMultiplier = assets.battle->boostMultiplier;
    return field;
}

struct BoostOffer {
    FireRateBoostPanel& panel;
    Engine::Button& watch;
    Engine::Button& close;
};

BoostOffer BuildBoostOffer(Engine::Runtime& runtime, const GameAssets& assets) {
    Engine::Transform& canvas = ScreenCanvas(runtime, "BoostOfferHUD", kBoostOfferOrder);
    GameObject& content = Stretched(runtime, "Offer", canvas);
    Fill(content, kShade, Taps::Catch);  // the battle behind it waits
    GameObject& box =
        Rect(runtime, "Box", SafeArea(runtime, content.GetTransform()), {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 420.0f});
    Shaped(Fill(box, kPanel, Taps::Catch), Shape::Card);
    Label(runtime, Rect(runtime, "Title", box.GetTransform(), {0.5f, 1.0f}, {0.0f, -60.0f}, {400.0f, 70.0f}).GetTransform(),
          "FIRE RATE x2", 50.0f, Engine::TextAlignment::MiddleCenter, Color{1.0f, 0.8f, 0.2f, 1.0f});
    Label(runtime, Rect(runtime, "Text", box.GetTransform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {380.0f, 110.0f}).GetTransform(),
          "Every soldier fires twice as fast for 60 seconds.", 28.0f);
    Engine::Button& watch = TextButton(runtime, "Watch", box.GetTransform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {300.0f, 84.0f},
                                       "WATCH AD", kAdvert, 36.0f);
    IconAtRight(watch, Icons::kAdvert, 44.0f);
    Engine::Button& close = TextButton(runtime, "Close", box.GetTransform(), {0.5f, 0.0f}, {0.0f, 60.0f},
                                       {240.0f, kFingertip}, "NO THANKS", kGrey, 28.0f);
    content.SetActive(false);

    auto& panel = canvas.GetGameObject().AddComponent<FireRateBoostPanel>();
    panel.uiElement = &content;
    panel.saveManager = &assets.saveManager;
    panel.gameManager = &assets.gameManager;
    panel.graceTime = assets.adPacing.graceTime;
    // The offer pauses the game, so the box pops up in real time. It waits at scale 0, the pop's
    // first pose, so that it does not show whole for the frame before its "Show" begins.
    auto& pop = box.AddComponent<Engine::Animator>();
    pop.controller = Engine::FigureClips::PanelController();
    pop.unscaledTime = true;
    box.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    panel.animator = &pop;
    return {panel, watch, close};
}

}  // namespace

BattleHud AddHud(Engine::Runtime& runtime, const GameAssets& assets, const LevelBattle& battle, const EconomyScreen& economy) {
    if (battle.tower) AddStructureBars(runtime, *battle.tower, battle.barrier, assets.battle->data.barrierRadius);
    Engine::Transform& safe = SafeArea(runtime, ScreenCanvas(runtime, "BattleHUD", kHudOrder));
    WaveController& waves = *battle.waves;
    RewardManager& rewards = FindEconomyAssets(runtime).rewardManager;
    const WaveStateVariable& waveState = *assets.battle->waveState;

    // Taps count while a wave is fought.
    TapToSpeedUp& tap = BuildTapToSpeedUp(runtime, assets, safe);
    waves.onWaveStarted.AddPersistent(tap, &TapToSpeedUp::OnGameStarted);
    waves.onWaveCleared.AddPersistent(tap, &TapToSpeedUp::OnGameEnded);
    if (battle.tower) battle.tower->OnDied.AddPersistent(tap, &TapToSpeedUp::OnGameEnded);
    assets.levelManager.OnLevelFinished.Add(tap, &TapToSpeedUp::OnGameEnded);

    // The readout follows the multipliers by itself, the upgrade's level through its purchases.
    FireRateField& field = BuildFireRateField(runtime, assets, economy.fireRateButton);
    assets.upgrades.fireRate.OnUpgrade.Add(field, &FireRateField::UpdateField);

    // The boost: the button during waves once the offer was made, the countdown while it runs;
    // both above the commander's skill button, on the right.
    GameObject& boostObject = Rect(runtime, "BoostButton", safe, kBoostPlace, kBoostPosition, kBoostSize);
    Shaped(Fill(boostObject, kAdvert, Taps::Catch), Shape::Button);
    auto& boostPress = boostObject.AddComponent<Engine::Button>();
    GameObject& boostCaption =
        Rect(runtime, "Boost", boostObject.GetTransform(), {0.5f, 0.5f}, {0.0f, 12.0f}, {100.0f, 44.0f});
    Label(runtime, boostCaption.GetTransform(), "x2 FIRE", 24.0f);
    Icon(runtime, Icons::kAdvert, boostObject.GetTransform(), {0.5f, 0.5f}, {0.0f, -20.0f}, 32.0f).GetGameObject().SetName("Ad");
    boostObject.SetActive(false);
    auto& boostButton = safe.GetGameObject().AddComponent<FireRateBoostButton>();
    boostButton.uiElement = &boostObject;

    GameObject& countdown = Rect(runtime, "BoostTimer", safe, kBoostPlace, kBoostPosition, kBoostSize);
    Shaped(Fill(countdown, kPill, Taps::PassThrough), Shape::Box);
    // A stopwatch over the time left: what runs is a time, not a load.
    Icon(runtime, Icons::kTimer, countdown.GetTransform(), {0.5f, 1.0f}, {0.0f, -20.0f}, 28.0f).GetGameObject().SetName("Timer");
    auto& timer = safe.GetGameObject().AddComponent<FireRateBoostTimer>();
    GameObject& timeBox = Rect(runtime, "Time", countdown.GetTransform(), {0.5f, 0.0f}, {0.0f, 26.0f}, {100.0f, 40.0f});
    timer.timeText = &Label(runtime, timeBox.GetTransform(), FireRateBoostTimer::Format(timer.time), 34.0f);
    countdown.SetActive(false);

    BoostOffer offer = BuildBoostOffer(runtime, assets);
    FireRateBoostPanel& panel = offer.panel;
    Engine::Ref<GameObject> countdownRef = countdown;
    const auto showButtonDuringWave = [&boostButton, &waveState, &rewards] {
        if (waveState.Value() == WaveController::WaveState::STARTED && !rewards.BoostRunning()) boostButton.Show();
    };
    // Offered as a wave begins; not over a pause of someone else's (a tutorial step), which its
    // closing would lift.
    waves.onWaveStarted.AddPersistent(panel, kKey, [&panel, &state = assets.gameState, showButtonDuringWave] {
        if (state.Value() == Tolvane::Core::GameState::IN_GAME) panel.Show();
        showButtonDuringWave();
    });
    waves.onWaveCleared.AddPersistent(boostButton, &FireRateBoostButton::Hide);
    // An idle player is not kept paused: untouched, the offer declines itself.
    Engine::Ref<FireRateBoostPanel> panelRef = panel;
    panel.onShowed.AddPersistent(panel, kKey, [panelRef, &runtime] {
        Engine::TweenSystem::Of(runtime)
            .DelayedCall(kBoostOfferSeconds, [panelRef] {
                if (panelRef && panelRef->uiElement && panelRef->uiElement->ActiveSelf()) panelRef->Hide();
            }, true)
            .SetTarget(*panelRef);
    });
    panel.onHidden.AddPersistent(panel, kKey + 1, showButtonDuringWave);
    offer.watch.OnClick().AddPersistent(panel, kKey, [&panel, &rewards] {
        panel.Hide();
        rewards.BoostFireRate();
    });
    offer.close.OnClick().AddPersistent(panel, &FireRateBoostPanel::Hide);
    boostPress.OnClick().AddPersistent(rewards, kKey, [&rewards] { rewards.BoostFireRate(); });

    rewards.onFireRateBoostStarted.Add(timer, kKey, [&boostButton, &timer, countdownRef] {
        boostButton.Hide();
        if (countdownRef) countdownRef->SetActive(true);
        timer.StartTimer();
    });
    // While it runs, the guns show it at their muzzles.
    safe.GetGameObject().AddComponent<FireRateBoostEffect>().rewards = &rewards;
    // A boost that runs out reports its end twice; hiding twice does no harm.
    rewards.onFireRateBoostFinished.Add(timer, kKey, [&boostButton, &timer, &waveState, countdownRef] {
        timer.CancelTimer();
        if (countdownRef) countdownRef->SetActive(false);
        if (waveState.Value() == WaveController::WaveState::STARTED) boostButton.Show();
    });

    return {tap, field, panel, offer.watch, offer.close, boostButton, boostPress, timer};
}

}  // namespace Content
