/*
 * Prepares each level scene from the runtime's scene-loaded event. The object outlives scene
 * changes, so one subscription, held while it is enabled, serves every later load. The handler
 * then works through pools, state, zones, upgrades and fog in a fixed order.
 */
#include "game/core/boot/SceneBootloader.h"

#include "game/core/pool/ObjectPooler.h"
#include "game/defence/TowerDPS.h"
#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/progression/FogController.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

void SceneBootloader::Awake() { GetRuntime().DontDestroyOnLoad(GetGameObject()); }

void SceneBootloader::OnEnable() { GetRuntime().OnSceneLoaded.Add(*this, &SceneBootloader::OnLevelFinishedLoading); }

void SceneBootloader::OnDisable() {
    GetRuntime().OnSceneLoaded.Remove(*this, &SceneBootloader::OnLevelFinishedLoading);
}

void SceneBootloader::OnLevelFinishedLoading(Engine::Scene& scene, Engine::LoadSceneMode) {
    // With firstLevelSceneIndex 1, scene 0 stops here and scene 1 is prepared.
    if (scene.BuildIndex() < sceneManager->firstLevelSceneIndex) return;
    if (billboardUpdaterTemplate) GetRuntime().Instantiate(*billboardUpdaterTemplate);
    ObjectPooler::OnNewLevel(GetRuntime());
    gameState->SetValue(GameState::BEFORE_START);
    zoneManager->Initialize();
    // Mines and turrets are activated by count in every fresh level; the damage estimate starts
    // empty before the commander's upgrades apply theirs.
    if (baseUpgrades) baseUpgrades->InitializeItems();
    // Must stay between the two upgrade calls: a later reset would wipe what the commander
    // upgrades add.
    if (towerDPS) towerDPS->Reset();
    if (commanderUpgrades) commanderUpgrades->InitializeItems();
    if (fogController) fogController->Init();
    // Handlers run before any automatic start, so they can finish their setup before StartLevel
    // sets IN_GAME.
    onLevelFinishedLoading.Raise();
    if (levelManager->AutoStart()) levelManager->StartLevel();
}

}  // namespace Tolvane::Core
