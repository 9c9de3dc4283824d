#pragma once
// Every data asset of the game, created and wired in one place, with its designer values.

#include "content/DesignerData.h"
#include "content/SoundAssets.h"
#include "content/battle/BattleAssets.h"
#include "content/UpgradeAssets.h"

#include "game/ads/AdManager.h"

#include "game/core/boot/GameManager.h"
#include "game/core/boot/GameStateVariable.h"
#include "game/core/boot/LevelManager.h"
#include "game/core/boot/SceneManager.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/core/save/SaveManager.h"
#include "game/defence/TowerDPS.h"
#include "game/progression/FogController.h"
#include "game/progression/SoldierUnlockTable.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"

namespace Content {

// The SDK manager's interstitial pacing, in seconds (assets/ads.json).
struct AdPacing {
    float firstInterstitialTime;
    float timeIntervalBetweenInterstitial;
    float graceTime;
};

struct GameAssets {
    Tolvane::Core::GameStateVariable& gameState;
    Tolvane::Core::SaveDataVariable& saveData;
    Tolvane::Core::SaveManager& saveManager;
    Tolvane::Core::GameManager& gameManager;
    Tolvane::Core::LevelManager& levelManager;
    Tolvane::Core::SceneManager& sceneManager;
    ZoneManager& zoneManager;
    SoldierUnlockTable& soldierUnlockTable;
    TowerDPS& towerDPS;
    FogController& fogController;
    Engine::ObjectTemplate& sceneBootloaderTemplate;
    Engine::ObjectTemplate& loadingScreenTemplate;
    Engine::ObjectTemplate& loseScreenTemplate;
    SoundAssets sounds;
    int levelScenes;
    UpgradeAssets upgrades;
    AdManager& adManager;
    AdPacing adPacing;
    BattleAssets* battle = nullptr;  // made last: its templates use the assets above
};

// Creates and wires the assets in the runtime's registry (not yet enabled).
GameAssets CreateGameAssets(Engine::Runtime& runtime, const DesignerData& designer);

}  // namespace Content
