#pragma once
// Survives scene loads and prepares every level scene once it has loaded.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/boot/GameStateVariable.h"
#include "game/core/boot/LevelManager.h"
#include "game/core/boot/SceneManager.h"

#include "engine/core/Event.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"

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
