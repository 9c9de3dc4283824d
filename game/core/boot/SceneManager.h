#pragma once
// Which scene is the current level, and loading scenes synchronously or behind a loading screen.

#include "game/core/boot/GameStateVariable.h"

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <cstdint>

class ZoneManager;

namespace Tolvane::Core {

class SceneManager final : public Engine::Asset {
public:
    ZoneManager* zoneManager = nullptr;
    // Every scene at or above this build index is a level scene.
    int32_t firstLevelSceneIndex = 1;
    // Zones cycle through the level scenes.
    bool loop = false;
    const Engine::ObjectTemplate* sceneBootloaderTemplate = nullptr;
    const Engine::ObjectTemplate* loadingScreenTemplate = nullptr;
    GameStateVariable* gameState = nullptr;
    // Raised once a level load has been requested, before it completes.
    Engine::Event<> onLevelStartedLoading;

    int32_t levelCount() const;
    // The build index of the current zone's scene. With loop on and no level scene in the build
    // there is none: throws std::out_of_range.
    int32_t currentLevelSceneIndex() const;

    // Creates the persistent scene bootloader.
    void Initialize();
    bool IsLevel(const Engine::Scene& scene) const { return scene.BuildIndex() >= firstLevelSceneIndex; }
    // Brings the zone up to date, then loads its scene.
    void LoadCurrentLevel(bool async);
    // Kills the platform tweens, loads scene `level`, raises onLevelStartedLoading.
    void LoadLevel(int level, bool async);
    // Sets LOADING and loads, at once or behind the loading screen. Throws std::out_of_range for an
    // index outside the build (state unchanged, nothing loaded).
    void LoadScene(int sceneIndex, bool async);
    Engine::Routine LoadSceneAsynchronouslyRoutine(int sceneIndex);

private:
    void CheckSceneIndex(int sceneIndex) const;
};

}  // namespace Tolvane::Core
