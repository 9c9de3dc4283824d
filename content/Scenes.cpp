#include "content/Scenes.h"

#include "content/FirstLevelStarter.h"

#include "game/core/boot/Bootloader.h"

#include <string>

namespace Content {
namespace {

void BuildBootScene(Engine::Runtime& runtime, const GameAssets& assets) {
    auto& bootloader = runtime.CreateGameObject("Bootloader").AddComponent<Tolvane::Core::Bootloader>();
    bootloader.zoneManager = &assets.zoneManager;
    bootloader.gameManager = &assets.gameManager;
    bootloader.saveManager = &assets.saveManager;
    bootloader.soundManager = &assets.sounds.soundManager;
    bootloader.sceneManager = &assets.sceneManager;
    bootloader.levelManager = &assets.levelManager;
    bootloader.gameState = &assets.gameState;

    // After the Bootloader, so that it wakes once the boot is done.
    auto& starter = runtime.CreateGameObject("FirstLevelStarter").AddComponent<FirstLevelStarter>();
    starter.sceneManager = &assets.sceneManager;
}

void BuildLevelScene(Engine::Runtime& runtime, const GameAssets&, int battlefield) {
    runtime.CreateGameObject("Battlefield " + std::to_string(battlefield));
}

}  // namespace

std::vector<Engine::SceneDefinition> BuildList(const GameAssets& assets) {
    std::vector<Engine::SceneDefinition> scenes;
    scenes.push_back({"Boot", [assets](Engine::Runtime& runtime, Engine::Scene&) { BuildBootScene(runtime, assets); }});
    for (int i = 1; i <= assets.levelScenes; ++i)
        scenes.push_back({"Level " + std::to_string(i), [assets, i](Engine::Runtime& runtime, Engine::Scene&) {
                              BuildLevelScene(runtime, assets, i);
                          }});
    return scenes;
}

}  // namespace Content
