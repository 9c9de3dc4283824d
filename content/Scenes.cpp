/*
 * Describes the game's scenes as a list of names with build functions: the boot scene first, then
 * one scene per level. Making the list builds nothing; a scene is put together when its function
 * is called. The boot scene hands the shared managers to the components that start the game. A
 * level is assembled in a fixed order, battle first and back key last, because the later steps
 * take what the earlier ones return and join it through events and pointers.
 */
#include "content/Scenes.h"

#include "content/DayFlow.h"
#include "content/EconomyScreen.h"
#include "content/EconomyWiring.h"
#include "content/Hud.h"
#include "content/LevelView.h"
#include "content/MinesAndMolotov.h"
#include "content/Screens.h"
#include "content/Tutorials.h"
#include "content/battle/CrowdSound.h"
#include "content/battle/LevelBattle.h"

#include "game/ads/ADControlDef.h"
#include "game/ads/NoInternetPanel.h"
#include "game/ads/SDKManager.h"
#include "game/core/boot/Bootloader.h"
#include "game/progression/AreaClearHandler.h"
#include "game/ui/BackKey.h"
#include "game/ui/FreeSoldiersLabel.h"
#include "game/ui/SoldierButton.h"

#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace Content {
namespace {

void BuildBootScene(Engine::Runtime& runtime, const GameAssets& assets) {
    auto& bootloader = runtime.CreateGameObject("Bootloader").AddComponent<Tolvane::Core::Bootloader>();
    bootloader.zoneManager = &assets.zoneManager;
    bootloader.gameManager = &assets.gameManager;
    bootloader.saveManager = &assets.saveManager;
    bootloader.soundManager = &assets.sounds.soundManager;
    bootloader.hapticPlayer = &assets.sounds.hapticPlayer;
    bootloader.sceneManager = &assets.sceneManager;
    bootloader.levelManager = &assets.levelManager;
    bootloader.gameState = &assets.gameState;

    runtime.CreateGameObject("ADControl").AddComponent<ADControlDef>();

    // After the Bootloader, so that it wakes once the boot is done: it loads the first level.
    auto& sdkObject = runtime.CreateGameObject("SDKManager");
    // The panel is a child of the SDK object and so shares its life and its active state. It is
    // built before the SDK component, whose onInitialized event is bound to it below.
    auto& panel = runtime.CreateGameObject("NoInternetPanel", &sdkObject.GetTransform()).AddComponent<NoInternetPanel>();
    BuildNoInternetScreen(runtime, panel);
    auto& sdk = sdkObject.AddComponent<SDKManager>();
    sdk.sceneManager = &assets.sceneManager;
    sdk.saveManager = &assets.saveManager;
    sdk.defaultFirstInterstitialTime = assets.adPacing.firstInterstitialTime;
    sdk.defaultTimeIntervalBetweenInterstitial = assets.adPacing.timeIntervalBetweenInterstitial;
    sdk.defaultGraceTime = assets.adPacing.graceTime;
    sdk.onInitialized.AddPersistent(panel, &NoInternetPanel::Show);
}

// After a claimed day: the zone map when a zone ended, the soldier-unlocked screen when the day
// unlocked a soldier; each hands back to the day's flow when it closes.
void ConnectDayToScreens(AreaClearHandler& areaClear, const LevelScreens& screens) {
    // Each screen is joined in both directions or not at all. Binding only the opening would show
    // a screen that never hands back to the day.
    if (screens.zoneMap) {
        areaClear.onZoneFinished.AddPersistent(*screens.zoneMap, &ZoneMapController::OpenMapForZonePass);
        screens.zoneMap->onMapClosed.AddPersistent(areaClear, &AreaClearHandler::OnMapClosed);
    }
    if (screens.soldierUnlocked) {
        areaClear.lastUnlockedSoldierLevel = screens.lastUnlockedSoldierLevel;
        areaClear.onNewSoldierUnlocked.AddPersistent(*screens.soldierUnlocked, &NewSoldierUnlockedScreenController::Open);
        screens.soldierUnlocked->onClosed.AddPersistent(areaClear, &AreaClearHandler::OnSoldierUnlockedScreenClosed);
    }
}

// The back key closes whichever of these is on top.
void AddBackKey(Engine::Runtime& runtime, const std::vector<Engine::Button*>& closeControls) {
    // Null entries are skipped, so callers can pass the button of a screen that was not built.
    auto& key = runtime.CreateGameObject("BackKey").AddComponent<BackKey>();
    for (Engine::Button* control : closeControls)
        if (control) key.closeControls.emplace_back(*control);
}

// The number only names an empty object; everything else is built alike for every level.
void BuildLevelScene(Engine::Runtime& runtime, const GameAssets& assets, int battlefield) {
    runtime.CreateGameObject("Battlefield " + std::to_string(battlefield));
    // Everything below depends on this result. The tower and the waves are dereferenced further
    // down, so the battle has to supply both.
    const LevelBattle battle = BuildLevelBattle(runtime, assets);
    BuildMinesAndMolotov(runtime, assets, battle);
    AddCrowdSound(runtime, assets);
    WireUpgradeEffects(assets.upgrades, *battle.tower, battle.turrets);
    BuildLevelView(runtime);
    DayFlowControls& day = AddDayFlow(runtime, assets, {*battle.waves, battle.tower, battle.barrier});
    const EconomyScreen economy = BuildEconomyScreen(runtime, assets);
    const BattleHud hud = AddHud(runtime, assets, battle, economy);
    // The day's controls are made before these buttons, because the HUD needs the economy screen
    // first, so they are filled in afterwards.
    day.boostOfferWatchButton = &hud.boostWatchButton;
    day.boostButton = &hud.boostButtonButton;
    // The free-soldiers field is optional; without it the day's button for it is left as it was.
    if (Engine::GameObject* free = economy.soldierButton.freeField.Get()) {
        day.freeSoldiersButton = free->GetComponent<Engine::Button>();
        if (auto* granted = free->GetComponent<FreeSoldiersLabel>()) granted->tower = *battle.tower;
    }
    const LevelScreens screens = AddScreens(runtime, assets, battle);
    ConnectDayToScreens(*day.areaClear, screens);
    const LevelTutorials tutorials = AddTutorials(runtime, assets, {day, economy, screens});

    std::vector<Engine::Button*> closeControls = screens.closeControls;
    // Gathered last, when all the screens exist. The tutorials' button may be null here.
    closeControls.insert(closeControls.end(), {&economy.upgradesCloseButton, tutorials.closeButton, &hud.boostCloseButton});
    AddBackKey(runtime, closeControls);
}

}  // namespace

// With levelScenes at 3 the list holds Boot, Level 1, Level 2 and Level 3, so a level's number is
// also its index. With 0 only the boot scene remains.
std::vector<Engine::SceneDefinition> BuildList(const GameAssets& assets) {
    std::vector<Engine::SceneDefinition> scenes;
    scenes.push_back({"Boot", [assets](Engine::Runtime& runtime, Engine::Scene&) { BuildBootScene(runtime, assets); }});
    for (int i = 1; i <= assets.levelScenes; ++i)
        scenes.push_back({"Level " + std::to_string(i), [assets, i](Engine::Runtime& runtime, Engine::Scene&) {
                              // The assets and the number are captured by copy, since this runs
                              // after the loop has ended and each scene must keep its own number.
                              BuildLevelScene(runtime, assets, i);
                          }});
    return scenes;
}

}  // namespace Content
