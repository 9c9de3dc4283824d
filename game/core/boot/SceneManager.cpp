/*
 * Maps the current zone to a build index and loads that scene. LoadCurrentLevel goes through
 * LoadLevel to LoadScene, which either loads directly or hands a coroutine to RoutineRunner, whose
 * object survives the scene change.
 */
#include "game/core/boot/SceneManager.h"

#include "game/core/PlatformTweens.h"
#include "game/core/RoutineRunner.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/Runtime.h"

#include <stdexcept>
#include <string>

namespace Tolvane::Core {

// With 4 scenes in the build and the first level at 1, this gives 3.
int32_t SceneManager::levelCount() const { return GetRuntime().SceneCountInBuild() - firstLevelSceneIndex; }

int32_t SceneManager::currentLevelSceneIndex() const {
    const int32_t zone = zoneManager->Zone;
    if (!loop) return zone;
    const int32_t count = levelCount();
    if (count <= 0) throw std::out_of_range("no level scene in the build for the zones to cycle through");
    // Zones count from 1, so a remainder of 0 means the last level. With 3 levels starting at
    // index 1, zone 5 gives 2 and loads scene 2; zone 6 gives 0, becomes 3 and loads scene 3.
    int32_t r = zone % count;
    if (r == 0) r = count;
    return r + firstLevelSceneIndex - 1;
}

void SceneManager::Initialize() {
    if (sceneBootloaderTemplate) GetRuntime().Instantiate(*sceneBootloaderTemplate);
}

void SceneManager::LoadCurrentLevel(bool async) {
    zoneManager->Initialize();
    LoadLevel(currentLevelSceneIndex(), async);
}

void SceneManager::LoadLevel(int level, bool async) {
    PlatformTweens::KillAll(GetRuntime());
    LoadScene(level, async);
    onLevelStartedLoading.Raise();
}

void SceneManager::CheckSceneIndex(int sceneIndex) const {
    const int count = GetRuntime().SceneCountInBuild();
    if (sceneIndex < 0 || sceneIndex >= count)
        throw std::out_of_range("Scene index " + std::to_string(sceneIndex) + " is out of range (the build has " +
                                std::to_string(count) + " scenes)");
}

void SceneManager::LoadScene(int sceneIndex, bool async) {
    // Checked before the state is touched, so a bad index never leaves the game in LOADING.
    CheckSceneIndex(sceneIndex);
    gameState->SetValue(GameState::LOADING);
    if (async) RoutineRunner::StartRoutine(GetRuntime(), LoadSceneAsynchronouslyRoutine(sceneIndex));
    else GetRuntime().LoadScene(sceneIndex);
}

Engine::Routine SceneManager::LoadSceneAsynchronouslyRoutine(int sceneIndex) {
    // Checked here too, because this routine is public and can be started without LoadScene.
    CheckSceneIndex(sceneIndex);
    Engine::Runtime& runtime = GetRuntime();
    // Part of the scene being left: it goes when the new scene replaces it.
    if (loadingScreenTemplate) runtime.Instantiate(*loadingScreenTemplate);
    const auto operation = runtime.LoadSceneAsync(sceneIndex);
    while (!operation->IsDone()) co_await Engine::NextFrame{};
}

}  // namespace Tolvane::Core
