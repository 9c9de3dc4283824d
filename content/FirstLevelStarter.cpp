/*
 * Keeps its object across scene loads and, on enabling, starts a routine that loads the current
 * level unless a level is already active.
 */
#include "content/FirstLevelStarter.h"

#include "engine/core/Runtime.h"

namespace Content {

void FirstLevelStarter::Awake() { GetRuntime().DontDestroyOnLoad(GetGameObject()); }

void FirstLevelStarter::OnEnable() { StartRoutine(WaitThenLoadFirstLevel()); }

Engine::Routine FirstLevelStarter::WaitThenLoadFirstLevel() {
    co_await Engine::WaitUntil{[] { return true; }};
    if (!sceneManager->IsLevel(GetRuntime().ActiveScene())) sceneManager->LoadCurrentLevel(true);
}

}  // namespace Content
