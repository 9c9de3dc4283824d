/*
 * Creates the game's shared assets in the runtime's registry, fills them with checked designer
 * values and links them to each other by pointer. CreateGameAssets does this in a fixed order,
 * because the battle, fog and save limits read what earlier steps set. The resulting struct is a
 * bundle of handles that SetUpGame hands on, and it enables the assets only once the wiring here
 * is done. A copy of the bundle stays in the bootloader template's builder, which passes the same
 * shared objects to each bootloader it builds.
 */
#include "content/GameAssets.h"

#include "content/DayFlow.h"
#include "content/EconomyAssets.h"
#include "content/HudAssets.h"
#include "content/Screens.h"
#include "content/ui/IconSet.h"

#include "game/core/boot/SceneBootloader.h"

namespace Content {
namespace {

// Runs whenever the bootloader template is built, not during setup, so it sees the assets fully
// wired. The component gets only addresses of the shared objects, which therefore have to outlive
// it.
void BuildSceneBootloader(Engine::GameObject& root, const GameAssets& assets) {
    auto& bootloader = root.AddComponent<Tolvane::Core::SceneBootloader>();
    bootloader.sceneManager = &assets.sceneManager;
    bootloader.zoneManager = &assets.zoneManager;
    bootloader.levelManager = &assets.levelManager;
    bootloader.gameState = &assets.gameState;
    bootloader.baseUpgrades = &assets.upgrades.baseUpgrades;
    bootloader.commanderUpgrades = &assets.upgrades.commanderUpgrades;
    bootloader.towerDPS = &assets.towerDPS;
    bootloader.fogController = &assets.fogController;
    // The fog's distances follow the camera's; a new time of day must not wait for the camera to
    // move.
    bootloader.onLevelFinishedLoading.AddPersistent(bootloader, 0, [&fog = assets.fogController] { fog.OnDistanceChanged(); });
    // Looked up at build time through the object's own runtime, since the HUD assets are not part
    // of the bundle. When none are found, the bootloader keeps its default template value.
    if (const HudAssets* hud = FindHudAssets(root.GetRuntime())) bootloader.billboardUpdaterTemplate = hud->billboardUpdaterTemplate;
}

// Reads the list in file order and stops at the first bad entry. The code after each check relies
// on Fail not returning. An empty list passes and gives an empty schedule.
std::vector<SoldierUnlockTable::SoldierUnlockEntity> LoadUnlockSchedule(const DesignerData& designer) {
    const auto& value = designer.GetValue("unlocks.json", "schedule");
    if (!value.is_array()) designer.Fail("unlocks.json", "schedule", "must be a list of {\"day\", \"soldierLevel\"}");
    std::vector<SoldierUnlockTable::SoldierUnlockEntity> schedule;
    // Starting at 0 makes the first accepted day at least 1. Days 1, 3, 3 fail on the third entry,
    // because 3 is not above the previous 3.
    int32_t previousDay = 0;
    for (const auto& entry : value) {
        // The order matters: the keys are looked up only once the entry is known to be an object
        // that has both. Numbers written with a fraction, even 3.0, are refused along with
        // strings.
        if (!entry.is_object() || !entry.contains("day") || !entry.contains("soldierLevel") ||
            !entry["day"].is_number_integer() || !entry["soldierLevel"].is_number_integer())
            designer.Fail("unlocks.json", "schedule", "every entry needs a whole \"day\" and \"soldierLevel\"");
        const auto day = entry["day"].get<int32_t>();
        const auto level = entry["soldierLevel"].get<int32_t>();
        if (day <= previousDay) designer.Fail("unlocks.json", "schedule", "days must grow from entry to entry, from 1");
        if (level < 1 || level > 12) designer.Fail("unlocks.json", "schedule", "soldier levels are 1 to 12");
        previousDay = day;
        schedule.push_back({day, level});
    }
    return schedule;
}

}  // namespace

GameAssets CreateGameAssets(Engine::Runtime& runtime, const DesignerData& designer) {
    auto& registry = runtime.Assets();
    auto& gameState = registry.Create<Tolvane::Core::GameStateVariable>("Variables/GameState");
    // The initialisers run in the order written. The upgrades find their dependencies by registry
    // name, and the results are dereferenced unchecked, so those names must match the ones used at
    // creation, and the sounds must come before the upgrades.
    GameAssets assets{
        .gameState = gameState,
        .saveData = registry.Create<Tolvane::Core::SaveDataVariable>("Variables/SaveData"),
        .saveManager = registry.Create<Tolvane::Core::SaveManager>("Managers/SaveManager"),
        .gameManager = registry.Create<Tolvane::Core::GameManager>("Managers/GameManager"),
        .levelManager = registry.Create<Tolvane::Core::LevelManager>("Managers/LevelManager"),
        .sceneManager = registry.Create<Tolvane::Core::SceneManager>("Managers/SceneManager"),
        .zoneManager = registry.Create<ZoneManager>("Managers/ZoneManager"),
        .soldierUnlockTable = registry.Create<SoldierUnlockTable>("Tables/SoldierUnlockTable"),
        .towerDPS = registry.Create<TowerDPS>("Managers/TowerDPS"),
        .fogController = registry.Create<FogController>("Managers/FogController"),
        .sceneBootloaderTemplate = registry.Create<Engine::ObjectTemplate>("Templates/SceneBootloader"),
        .loadingScreenTemplate = registry.Create<Engine::ObjectTemplate>("Templates/LoadingScreen"),
        .loseScreenTemplate = registry.Create<Engine::ObjectTemplate>("Templates/LoseScreen"),
        .sounds = CreateSoundAssets(runtime, designer, gameState),
        .levelScenes = designer.GetInt("game.json", "levelScenes", {.min = 1}),
        // The members above are made first, in order, so the upgrades can be wired to them.
        .upgrades = CreateUpgradeAssets(runtime, designer,
                                        *registry.Find<Tolvane::Core::SaveDataVariable>("Variables/SaveData"),
                                        *registry.Find<ZoneManager>("Managers/ZoneManager"),
                                        *registry.Find<Tolvane::Core::SoundManager>("Managers/SoundManager")),
        .adManager = registry.Create<AdManager>("Managers/AdManager"),
        .adPacing = {.firstInterstitialTime = designer.GetFloat("ads.json", "firstInterstitialTime", {.min = 0}),
                     .timeIntervalBetweenInterstitial =
                         designer.GetFloat("ads.json", "timeIntervalBetweenInterstitial", {.min = 0}),
                     .graceTime = designer.GetFloat("ads.json", "graceTime", {.min = 0})},
    };

    Icons::Register(runtime);  // before the templates and screens that show them
    CreateHudAssets(runtime);  // before the battle's templates, which use its sets and pool
    // Before the battle's: each zone has its own battlefield.
    assets.zoneManager.saveData = &assets.saveData;
    assets.zoneManager.zoneLengths = designer.GetIntList("zones.json", "zoneLengths", {.min = 1}, 1);
    // The battle gets the bundle while the game, level, scene and save managers are still
    // unconfigured, so it may keep their addresses but must not read their settings yet.
    assets.battle = &CreateBattleAssets(runtime, designer, assets);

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
    assets.loadingScreenTemplate.SetBuilder(BuildLoadingScreen);

    assets.saveManager.SaveData = &assets.saveData;
    assets.saveManager.AutoSavePeriod = designer.GetFloat("game.json", "autoSavePeriod", {.min = 1});

    assets.soldierUnlockTable.zoneManager = &assets.zoneManager;
    assets.soldierUnlockTable.entities = LoadUnlockSchedule(designer);

    ConfigureFog(runtime, assets.fogController, LoadDayFlowDesign(designer), assets.zoneManager);

    // A record past the campaign's last night has no zone to play in (the zone lengths are read
    // above, before the battle's assets).
    assets.zoneManager.SetNumberOfDays();
    // Four wave levels count for each day, so 30 days give a limit of 120. NumberOfDays must be
    // computed first, as the line above does.
    assets.saveManager.Limits.lastWaveLevel = 4 * assets.zoneManager.NumberOfDays;

    CreateEconomyAssets(runtime, designer, assets.saveData, assets.upgrades);
    // Captured by value because the builder runs after this function has returned, when a
    // reference to the local would dangle. The copy is taken last so that it includes the battle
    // pointer set above; later changes to the returned bundle's own fields do not reach it.
    assets.sceneBootloaderTemplate.SetBuilder([assets](Engine::GameObject& root) { BuildSceneBootloader(root, assets); });
    return assets;
}

}  // namespace Content
