#include "content/GameAssets.h"

#include "game/core/boot/SceneBootloader.h"

namespace Content {
namespace {

void BuildSceneBootloader(Engine::GameObject& root, const GameAssets& assets) {
    auto& bootloader = root.AddComponent<Tolvane::Core::SceneBootloader>();
    bootloader.sceneManager = &assets.sceneManager;
    bootloader.zoneManager = &assets.zoneManager;
    bootloader.levelManager = &assets.levelManager;
    bootloader.gameState = &assets.gameState;
    // Mines and turrets are placed by count in every freshly loaded level, before it starts.
    bootloader.onLevelFinishedLoading.AddPersistent(bootloader, 0, [upgrades = assets.upgrades] { upgrades.InitializeLists(); });
}

}  // namespace

GameAssets CreateGameAssets(Engine::Runtime& runtime, const DesignerData& designer) {
    auto& registry = runtime.Assets();
    GameAssets assets{
        .gameState = registry.Create<Tolvane::Core::GameStateVariable>("Variables/GameState"),
        .saveData = registry.Create<Tolvane::Core::SaveDataVariable>("Variables/SaveData"),
        .gameManager = registry.Create<Tolvane::Core::GameManager>("Managers/GameManager"),
        .levelManager = registry.Create<Tolvane::Core::LevelManager>("Managers/LevelManager"),
        .sceneManager = registry.Create<Tolvane::Core::SceneManager>("Managers/SceneManager"),
        .zoneManager = registry.Create<ZoneManager>("Managers/ZoneManager"),
        .sceneBootloaderTemplate = registry.Create<Engine::ObjectTemplate>("Templates/SceneBootloader"),
        .loadingScreenTemplate = registry.Create<Engine::ObjectTemplate>("Templates/LoadingScreen"),
        .loseScreenTemplate = registry.Create<Engine::ObjectTemplate>("Templates/LoseScreen"),
        .levelScenes = designer.GetInt("game.json", "levelScenes", {.min = 1}),
        // The members above are made first, in order, so the upgrades can be wired to them.
        .upgrades = CreateUpgradeAssets(runtime, designer,
                                        *registry.Find<Tolvane::Core::SaveDataVariable>("Variables/SaveData"),
                                        *registry.Find<ZoneManager>("Managers/ZoneManager")),
        .adManager = registry.Create<AdManager>("Managers/AdManager"),
        .adPacing = {.firstInterstitialTime = designer.GetFloat("ads.json", "firstInterstitialTime", {.min = 0}),
                     .timeIntervalBetweenInterstitial =
                         designer.GetFloat("ads.json", "timeIntervalBetweenInterstitial", {.min = 0}),
                     .graceTime = designer.GetFloat("ads.json", "graceTime", {.min = 0})},
    };

    assets.gameManager.gameState = &assets.gameState;
    assets.gameManager.targetFrameRate = designer.GetInt("game.json", "targetFrameRate", {.min = -1});

    assets.levelManager.gameState = &assets.gameState;
    assets.levelManager.saveData = &assets.saveData;
    assets.levelManager.autoStart = designer.GetBool("game.json", "autoStart");
    assets.levelManager.loseScreen = &assets.loseScreenTemplate;

    assets.sceneManager.gameState = &assets.gameState;
    assets.sceneManager.zoneManager = &assets.zoneManager;
    assets.sceneManager.firstLevelSceneIndex = designer.GetInt("game.json", "firstLevelSceneIndex", {.min = 1});
    assets.sceneManager.loop = designer.GetBool("game.json", "loop");
    assets.sceneManager.sceneBootloaderTemplate = &assets.sceneBootloaderTemplate;
    assets.sceneManager.loadingScreenTemplate = &assets.loadingScreenTemplate;

    assets.zoneManager.saveData = &assets.saveData;
    assets.zoneManager.zoneLengths = designer.GetIntList("zones.json", "zoneLengths", {.min = 1}, 1);

    assets.sceneBootloaderTemplate.SetBuilder([assets](Engine::GameObject& root) { BuildSceneBootloader(root, assets); });
    return assets;
}

}  // namespace Content
