#include "content/Tutorials.h"

#include "content/EconomyAssets.h"
#include "content/ScreensDesign.h"
#include "content/ui/IconSet.h"
#include "content/ui/UiParts.h"

#include "game/enemies/WaveController.h"
#include "game/progression/TimeLapseController.h"
#include "game/ui/tutorial/TutorialMoments.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <stdexcept>
#include <string>

namespace Content {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using namespace Ui;
using WaveState = WaveController::WaveState;

// The tutorial version reads as the real base-upgrades panel.
using Look = UpgradePanelLook;
constexpr Color kGift{0.25f, 0.72f, 0.32f, 1.0f};
// The widest of a hint that must keep clear of a neighbour of its control: half the reference width.
constexpr float kNarrowHint = 250.0f;
// Canvas units the tutorial panel's row stands lower than the real panel's first row: room for the
// close step's hint under the close button.
constexpr float kRowDrop = 50.0f;

// --- the tutorial version of the base-upgrades panel ---------------------------------------------

struct TutorialPanel {
    UIElement& panel;
    Engine::Button& gift;
    Engine::Text& giftLabel;
    Engine::Button& close;
};

// The base-upgrades panel as a new player first sees it: the tower-health row alone, with its
// first level as a gift. The gift and the close button are laid out on the safe area, as the
// highlighter's container is, so they stay in place while lifted.
TutorialPanel BuildTutorialPanel(Engine::Runtime& runtime, Engine::Transform& hud, const PreparationUpgradeEntity& health) {
    GameObject& object = Stretched(runtime, "TutorialUpgradesPanel", hud);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    Fill(object, Look::panel, Taps::Catch);
    Engine::Transform& root = SafeArea(runtime, object.GetTransform());
    // The card ends under its one row rather than running down an empty list.
    RectTransform& card = BuildUpgradePanelCard(runtime, root);
    card.anchorMin = {0.0f, 1.0f};
    card.offsetMin.y = -(Look::listTop + kRowDrop + Look::rowHeight + Look::listInset) + Look::cardInset;
    Label(runtime, Rect(runtime, "Title", root, {0.5f, 1.0f}, Look::titlePosition, Look::titleSize).GetTransform(), "UPGRADES",
          42.0f);
    GameObject& tab = Rect(runtime, "BaseTab", root, {0.5f, 1.0f}, Look::baseTabPosition, Look::tabSize);
    Shaped(Fill(tab, Look::tab, Taps::PassThrough), Shape::Button);
    Label(runtime, tab.GetTransform(), "BASE", 28.0f);

    GameObject& row = runtime.CreateGameObject("TowerHealthRow", &root);
    auto& rowRect = row.AddComponent<RectTransform>();
    rowRect.anchorMin = {0.0f, 1.0f};
    rowRect.anchorMax = {1.0f, 1.0f};
    rowRect.pivot = {0.5f, 1.0f};
    rowRect.offsetMin = {Look::listInset, -Look::listTop - kRowDrop - Look::rowHeight};
    rowRect.offsetMax = {-Look::listInset, -Look::listTop - kRowDrop};
    Shaped(Fill(row, Look::row, Taps::PassThrough), Shape::Box);
    Icon(runtime, health.Icon(), row.GetTransform(), {0.0f, 0.5f}, {42.0f, 0.0f}, 60.0f);
    GameObject& name = Rect(runtime, "Name", row.GetTransform(), {0.0f, 1.0f}, Look::namePosition, Look::nameSize, {0.0f, 0.5f});
    Label(runtime, name.GetTransform(), health.UpgradeName(), 25.0f, Engine::TextAlignment::MiddleLeft);
    GameObject& text = Rect(runtime, "Description", row.GetTransform(), {0.0f, 0.0f}, Look::descriptionPosition,
                            Look::descriptionSize, {0.0f, 0.5f});
    Label(runtime, text.GetTransform(), health.Description(), 15.0f, Engine::TextAlignment::UpperLeft, Look::description)
        .minFontSize = 11.0f;

    GameObject& giftObject = Rect(runtime, "Gift", root, {1.0f, 1.0f},
                                  {-Look::listInset + Look::buyPosition.x, -Look::listTop - kRowDrop - Look::rowHeight / 2},
                                  Look::buySize);
    Shaped(Fill(giftObject, kGift, Taps::Catch), Shape::Button);
    auto& gift = giftObject.AddComponent<Engine::Button>();
    Engine::Text& giftLabel = Label(runtime, giftObject.GetTransform(), "FREE", 27.0f);

    GameObject& closeObject = Rect(runtime, "Close", root, {1.0f, 1.0f}, Look::closePosition, Look::closeSize);
    Shaped(Fill(closeObject, Look::close, Taps::Catch), Shape::Button);
    auto& close = closeObject.AddComponent<Engine::Button>();
    Icon(runtime, Icons::kClose, closeObject.GetTransform(), {0.5f, 0.5f}, {}, 44.0f);

    auto& panel = object.AddComponent<UIElement>();
    panel.canvas = canvas;
    // Hidden from the start, not at the first frame: the button may open it before that.
    canvas.SetEnabled(false);
    return {panel, gift, giftLabel, close};
}

Engine::RectTransform& RectOf(Engine::Component& component) {
    auto* rect = component.GetGameObject().GetComponent<RectTransform>();
    if (!rect) throw std::logic_error("a tutorial's control needs a RectTransform: " + component.GetGameObject().Name());
    return *rect;
}

}  // namespace

LevelTutorials AddTutorials(Engine::Runtime& runtime, const GameAssets& assets, const TutorialLevel& level) {
    const EconomyScreen& economy = level.economy;
    const TutorialSteps& steps = level.screens.tutorials;
    if (!steps.start || !steps.soldierBuying || !steps.openUpgradePanel || !steps.upgradeBaseHealth ||
        !steps.closeBaseUpgradesPanel || !level.day.startWaveButton || !level.day.timeLapse)
        throw std::logic_error("AddTutorials needs the screens' tutorial steps and the day's start control");
    const ScreensDesign& design = ScreensDesignOf(runtime, assets.zoneManager.zoneLengths.size());
    WaveStateVariable& waveState = FindEconomyAssets(runtime).waveState;
    PreparationUpgradeEntity& health = assets.upgrades.towerHealth;
    Engine::Transform* hud = economy.upgradesPanel.GetTransform().Parent();
    if (!hud) throw std::logic_error("the upgrades panel needs the HUD canvas as its parent");

    auto& moments = runtime.CreateGameObject("Tutorials").AddComponent<TutorialMoments>();
    moments.gameState = &assets.gameState;
    LevelTutorials built;

    // The start: at the level's start, on the start control.
    Engine::Button& startButton = *level.day.startWaveButton;
    built.start = &AddStartTutorial(runtime, assets, level.screens, startButton);
    moments.Add(*built.start, {});  // shown by its own wiring, at the level's start
    startButton.OnClick().Add(moments, 0, [&moments] { moments.AfterPass(); });

    // While the start step holds the game, the upgrades button above the start control has nothing
    // to sell yet (the first wave brings the first tools) and would stand half under the hint: it
    // waits for the first wave's end, when it shows again.
    BaseUpgradesButton& upgrades = economy.upgradesButton;
    assets.levelManager.OnLevelStarted.Add(moments, 1, [&upgrades, step = steps.start] {
        if (step->IsItSuitableAndUnpassed()) upgrades.Hide();
    });

    // Soldier buying: while a wave is fought, once a soldier can be bought.
    SoldierButton& soldier = economy.soldierButton;
    Engine::Button* soldierClick = soldier.button.Get();
    if (!soldierClick) throw std::logic_error("the soldier button needs its button");
    // Narrow, on two lines, so that it leaves the fire-rate readout beside the soldier button in view.
    built.soldierBuying = &AddTutorialStep(runtime, assets, RectOf(soldier), *steps.soldierBuying, design.soldierBuyingHint,
                                           false, kNarrowHint);
    const size_t buying = moments.Add(*built.soldierBuying, [&waveState, &soldier] {
        const Engine::Button* button = soldier.button.Get();
        return waveState.Value() == WaveState::STARTED && !soldier.Hidden() && button && button->IsInteractable() &&
               soldier.GetGameObject().ActiveInHierarchy();
    });
    waveState.OnValueChanged.Add(moments, 0, [&moments, buying](WaveState, WaveState state) {
        if (state == WaveState::STARTED) moments.Moment(buying);
    });
    soldier.onSoldierCanBeBought.Add(moments, 0, [&moments, buying] { moments.Moment(buying); });
    soldierClick->OnClick().Add(moments, 0, [&moments, step = built.soldierBuying] {
        step->Pass();
        moments.AfterPass();
    });

    // Opening the upgrade panel: on wave level 2 before its start.
    BaseUpgradesButton& upgradesButton = economy.upgradesButton;
    built.openUpgradePanel =
        &AddTutorialStep(runtime, assets, RectOf(upgradesButton), *steps.openUpgradePanel, design.openUpgradePanelHint);
    const size_t opening = moments.Add(*built.openUpgradePanel, [&waveState, &upgradesButton] {
        return waveState.Value() != WaveState::STARTED && !upgradesButton.Hidden() &&
               upgradesButton.GetGameObject().ActiveInHierarchy();
    });
    level.day.timeLapse->onTimeLapseCompleted.Add(moments, 0, [&moments, opening] { moments.Moment(opening); });
    assets.levelManager.OnLevelStarted.Add(moments, 0, [&moments, opening] { moments.Moment(opening); });
    upgradesButton.openRealPanel.Add(moments, 0, [&moments, step = built.openUpgradePanel] {
        step->Pass();
        moments.AfterPass();
    });

    // The tutorial version of the base-upgrades panel, until the close step is passed.
    const TutorialPanel tutorialPanel = BuildTutorialPanel(runtime, *hud, health);
    UIElement& panel = tutorialPanel.panel;
    built.tutorialUpgradesPanel = &panel;
    built.giftButton = &tutorialPanel.gift;
    built.closeButton = &tutorialPanel.close;
    upgradesButton.tutorialData = steps.closeBaseUpgradesPanel;

    // Upgrading the base's health: the gift, once the panel is open.
    built.upgradeBaseHealth =
        &AddTutorialStep(runtime, assets, RectOf(tutorialPanel.gift), *steps.upgradeBaseHealth, design.upgradeBaseHealthHint);
    // The gift is one level, once, within the upgrade's caps: the step's flag guards it.
    const auto giftable = [&health, data = steps.upgradeBaseHealth] {
        return data->IsItSuitableAndUnpassed() && !health.MaxedOut() && !health.Locked();
    };
    const size_t upgrading =
        moments.Add(*built.upgradeBaseHealth, [&panel, giftable] { return !panel.Hidden() && giftable(); });
    // Closing the panel: after the gift.
    // Narrow, under the close button where the commander's tab stands in the real panel: clear of
    // the base tab and of the row, which stands lower than in the real panel to make room.
    built.closeBaseUpgradesPanel =
        &AddTutorialStep(runtime, assets, RectOf(tutorialPanel.close), *steps.closeBaseUpgradesPanel,
                         design.closeBaseUpgradesPanelHint, false, kNarrowHint);
    const size_t closing = moments.Add(*built.closeBaseUpgradesPanel, [&panel] { return !panel.Hidden(); });

    Engine::Ref<Engine::GameObject> dayOpening = level.day.dayOpening;
    upgradesButton.openFakePanel.Add(moments, 0, [&moments, &panel, tutorialPanel, upgrading, closing, giftable, dayOpening,
                                                  openStep = built.openUpgradePanel] {
        // The opening step first, so that it hands the game over before the panel's steps lift.
        openStep->Pass();
        // The day's announcement is over once the player is in the panel; it would stand under the
        // gift's hint.
        if (Engine::GameObject* opening = dayOpening.Get()) opening->SetActive(false);
        tutorialPanel.gift.SetInteractable(giftable());
        tutorialPanel.giftLabel.text = giftable() ? "FREE" : "DONE";
        panel.Show();
        moments.AfterPass();
        moments.Moment(upgrading);
        moments.Moment(closing);
    });
    tutorialPanel.gift.OnClick().Add(moments, 0, [&moments, &health, tutorialPanel, giftable, step = built.upgradeBaseHealth] {
        if (!giftable()) return;
        tutorialPanel.gift.SetInteractable(false);
        tutorialPanel.giftLabel.text = "DONE";
        // Passed first: the game plays again, so the upgrade is heard.
        step->Pass();
        health.Upgrade();
        moments.AfterPass();
    });
    tutorialPanel.close.OnClick().Add(moments, 0, [&moments, &panel, &upgradesButton, step = built.closeBaseUpgradesPanel] {
        // The hint first, so the panel does not keep it as shown for its next opening.
        step->Pass();
        panel.Hide();
        upgradesButton.CheckNotification();
        moments.AfterPass();
    });
    // The wave takes the screen, as it does from the real panel.
    waveState.OnValueChanged.Add(panel, 0, [&panel](WaveState, WaveState state) {
        if (state == WaveState::STARTED) panel.Hide();
    });
    moments.RememberPlaces();
    return built;
}

}  // namespace Content
