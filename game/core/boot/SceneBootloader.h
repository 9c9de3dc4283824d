#pragma once
// Survives scene loads and prepares every level scene once it has loaded, in this order: the
// billboard updater; every pool emptied and refilled; BEFORE_START; the zone counters; the base
// upgrades (mines and turrets placed by count); the damage estimate emptied; the commander
// upgrades; the fog for the time of day; onLevelFinishedLoading; the start, with auto-start.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/boot/GameStateVariable.h"
#include "game/core/boot/LevelManager.h"
#include "game/core/boot/SceneManager.h"

#include "engine/core/Event.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"

class FogController;
class TowerDPS;
class UpgradeListEntityRuntimeSet;
class ZoneManager;

namespace Tolvane::Core {

class SceneBootloader : public TolvaneBehaviour {
public:
    UpgradeListEntityRuntimeSet* baseUpgrades = nullptr;
    UpgradeListEntityRuntimeSet* commanderUpgrades = nullptr;
    const Engine::ObjectTemplate* billboardUpdaterTemplate = nullptr;  // made once per level scene
    SceneManager* sceneManager = nullptr;
    ZoneManager* zoneManager = nullptr;
    LevelManager* levelManager = nullptr;
    GameStateVariable* gameState = nullptr;
    FogController* fogController = nullptr;  // none leaves the fog alone
    TowerDPS* towerDPS = nullptr;
    // Raised when a level scene is prepared, before it starts.
    Engine::Event<> onLevelFinishedLoading;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The per-level preparation; the boot scene (below the first level index) is left alone.
    void OnLevelFinishedLoading(Engine::Scene& scene, Engine::LoadSceneMode mode);
};

}  // namespace Tolvane::Core
