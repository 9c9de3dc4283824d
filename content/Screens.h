#pragma once
// The screens of a level scene: the lose screen (continue, revive), the new-soldier screens with
// their soldier picture, the zone map, the settings panel, the tutorial's highlighter and steps,
// and the message for a video that cannot be shown. Designer values come from screens/screens.json.
// The defence's fall with its tower and the revive (DefenceFall, Revival) are added to the tower.
//
// The level scene's builder calls AddScreens once, after the battle exists:
//
//     const Content::LevelScreens screens = Content::AddScreens(runtime, assets, battle);
//
// It fills the lose-screen template (LevelManager.loseScreen) and opens the achieved-soldier screen
// at the tower's OnNewSoldierAchieved (its reward is Tower::AddRewardSoldier). AddTutorials
// (Tutorials.h) puts the tutorial's steps on their controls. The day's flow reaches the rest
// through LevelScreens:
//
//     areaClear.onZoneFinished.AddPersistent(*screens.zoneMap, &ZoneMapController::OpenMapForZonePass);
//     screens.zoneMap->onMapClosed.AddPersistent(areaClear, &AreaClearHandler::OnMapClosed);
//     areaClear.lastUnlockedSoldierLevel = screens.lastUnlockedSoldierLevel;
//     areaClear.onNewSoldierUnlocked.AddPersistent(*screens.soldierUnlocked, &NewSoldierUnlockedScreenController::Open);
//     screens.soldierUnlocked->onClosed.AddPersistent(areaClear, &AreaClearHandler::OnSoldierUnlockedScreenClosed);
//
// or, without an area-clear handler, ShowDayClaimed.

#include "content/GameAssets.h"
#include "content/battle/LevelBattle.h"

#include "game/ads/NoInternetPanel.h"
#include "game/progression/map/ZoneMapController.h"
#include "game/ui/screens/NewSoldierAchivedScreenController.h"
#include "game/ui/screens/NewSoldierUnlockedScreenController.h"
#include "game/ui/tutorial/CloseBaseUpgradesPanelTutorial.h"
#include "game/ui/tutorial/OpenUpgradePanelTutorial.h"
#include "game/ui/tutorial/SoldierBuyingTutorial.h"
#include "game/ui/tutorial/StartTutorial.h"
#include "game/ui/tutorial/Tutorial.h"
#include "game/ui/tutorial/TutorialHighlighter.h"
#include "game/ui/tutorial/UpgradeBaseHealthTutorial.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace Content {

// The five tutorial steps, data assets that live for the whole process.
struct TutorialSteps {
    StartTutorial* start = nullptr;
    SoldierBuyingTutorial* soldierBuying = nullptr;
    OpenUpgradePanelTutorial* openUpgradePanel = nullptr;
    UpgradeBaseHealthTutorial* upgradeBaseHealth = nullptr;
    CloseBaseUpgradesPanelTutorial* closeBaseUpgradesPanel = nullptr;
};

struct LevelScreens {
    ZoneMapController* zoneMap = nullptr;
    NewSoldierUnlockedScreenController* soldierUnlocked = nullptr;
    NewSoldierAchivedScreenController* soldierAchieved = nullptr;
    // What the unlocked screen shows: the day's flow sets it before opening the screen.
    Tolvane::Core::IntVariable* lastUnlockedSoldierLevel = nullptr;
    TutorialHighlighter* highlighter = nullptr;
    TutorialSteps tutorials;
    // The screen-space canvas the screens are on.
    Engine::Transform* canvas = nullptr;
    // What closes a screen without choosing anything (the settings' close, the new-soldier
    // screens' plain claim and OK, the zone map's next): what the back key presses.
    std::vector<Engine::Button*> closeControls;
};

// The tutorial steps of `runtime`, made on first use and wired to the save record and zones.
TutorialSteps TutorialStepsOf(Engine::Runtime& runtime, const GameAssets& assets);

// Builds the screens into the level scene being built and wires them to the battle.
LevelScreens AddScreens(Engine::Runtime& runtime, const GameAssets& assets, const LevelBattle& battle);

// The loading screen (GameAssets' loadingScreenTemplate) under `root`, made in the scene being left
// as an asynchronous load begins: the whole screen dark, taking every tap, with a turning sign and
// "LOADING" in the safe area, until the next scene replaces it.
void BuildLoadingScreen(Engine::GameObject& root);

// The no-internet panel's screen, under `panel`'s object (made in the boot scene, it lives as long
// as the SDK manager): a card over the whole screen that keeps every tap from the game until RETRY
// finds the network again. The screen is `panel.canvas`, inactive until the panel shows it.
void BuildNoInternetScreen(Engine::Runtime& runtime, NoInternetPanel& panel);

// A claimed day's screens, for a day's flow without its own wiring: the soldier-unlocked screen
// when `unlockedSoldierLevel` > 0, then the zone map when the day ended a zone; `then` runs once
// both are closed (at once when neither is due).
void ShowDayClaimed(const LevelScreens& screens, int32_t unlockedSoldierLevel, bool zoneEnded,
                    std::function<void()> then);

// The first tutorial step on the level's start control: at the level's start, while the step is
// due (wave level 1, never passed), the game pauses with the control lifted above the darkened
// layer; the control's click passes the step. Call it while the level scene is being built.
Tutorial& AddStartTutorial(Engine::Runtime& runtime, const GameAssets& assets, const LevelScreens& screens,
                           Engine::Button& startButton);

// Puts the hint panel of `step` inside `control` and returns it: CheckConditions lifts the
// control while the step is due, Pass when the player has used it. The caller connects both to
// the moments of the step (for the panels of other screens: the soldier button's first show and
// click, the upgrades button, the base-health row, the base-upgrades panel's close button).
// `hintWidth` (canvas units) is the bubble's widest: a narrower one, taking more lines, keeps
// clear of what stands beside the control.
Tutorial& AddTutorialStep(Engine::Runtime& runtime, const GameAssets& assets, Engine::RectTransform& control,
                          TutorialData& step, const std::string& hint, bool anchorCenter = false,
                          float hintWidth = 440.0f);

}  // namespace Content
