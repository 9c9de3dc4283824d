/*
 * Follows the game from boot to the end of a level: booting once, choosing and loading a level
 * scene, preparing it, starting it, pausing and finishing. BootFixture wires the managers by hand
 * around one shared game state and save record, and makes scene 0 the only scene with a
 * bootloader. Tests then load scenes, run frames and compare the logged state transitions or the
 * events raised. The order of these is the main thing checked, as later steps rely on what earlier
 * ones have set up. One test runs the real game content instead.
 */
#include "game/core/boot/Bootloader.h"
#include "game/core/boot/GameManager.h"
#include "game/core/boot/LevelManager.h"
#include "game/core/boot/SceneBootloader.h"
#include "game/core/boot/SceneManager.h"
#include "game/core/pool/ObjectPool.h"
#include "game/defence/IDPSObject.h"
#include "game/defence/TowerDPS.h"
#include "game/economy/upgrades/ExplosiveMineCountUpgradeEntity.h"
#include "game/economy/upgrades/TurretCountUpgradeEntity.h"
#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/progression/FogController.h"
#include "game/progression/ZoneManager.h"

#include "engine/render/RenderSettings.h"

#include "content/Game.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

namespace {

using namespace Tolvane::Core;
using Engine::LogLevel;
using TestSupport::QuietSettings;

// A shooter that only counts in the damage estimate.
struct FixedDPS final : IDPSObject {
    float GetDPS() override { return 10.0f; }
};

// The boot's assets wired by hand, over a build of `scenes` empty scenes.
struct BootFixture {
    // Declared first because the log and the asset references below are initialised from it.
    Engine::Runtime runtime{QuietSettings()};
    Engine::LogCapture log{runtime};
    GameStateVariable& gameState = runtime.Assets().Create<GameStateVariable>("Variables/GameState");
    SaveDataVariable& saveData = runtime.Assets().Create<SaveDataVariable>("Variables/SaveData");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
    SaveManager& saves = runtime.Assets().Create<SaveManager>("Managers/SaveManager");
    SoundManager& sounds = runtime.Assets().Create<SoundManager>("Managers/SoundManager");
    BoolVariable& soundOn = runtime.Assets().Create<BoolVariable>("Settings/SoundOn");
    GameManager& game = runtime.Assets().Create<GameManager>("Managers/GameManager");
    LevelManager& level = runtime.Assets().Create<LevelManager>("Managers/LevelManager");
    SceneManager& scenes = runtime.Assets().Create<SceneManager>("Managers/SceneManager");
    Engine::ObjectTemplate& sceneBootloader = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/SceneBootloader");

    // `sceneCount` includes the boot scene, so a count of 4 leaves three level scenes, with
    // indices 1 to 3.
    explicit BootFixture(int sceneCount, bool autoStart = true) {
        zones.saveData = &saveData;
        saves.SaveData = &saveData;
        saves.OverrideSave = true;
        sounds.soundOn = &soundOn;
        // Eight zones of one day each. A day has four waves, so zone n begins at wave (n - 1) * 4
        // + 1.
        zones.zoneLengths = {1, 1, 1, 1, 1, 1, 1, 1};
        game.gameState = &gameState;
        level.gameState = &gameState;
        level.autoStart = autoStart;
        scenes.gameState = &gameState;
        scenes.zoneManager = &zones;
        scenes.sceneBootloaderTemplate = &sceneBootloader;
        // The builder runs each time the template is instantiated and fills in the new component's
        // fields. It keeps a pointer to this fixture, which therefore must stay at its address as
        // long as the runtime can load levels.
        sceneBootloader.SetBuilder([this](Engine::GameObject& root) {
            auto& bootloader = root.AddComponent<SceneBootloader>();
            bootloader.sceneManager = &scenes;
            bootloader.zoneManager = &zones;
            bootloader.levelManager = &level;
            bootloader.gameState = &gameState;
        });
        std::vector<Engine::SceneDefinition> build;
        // Only the first scene creates a bootloader. The level scenes are empty, so whatever is
        // found in them was put there by the loading code.
        build.push_back({"Boot", [this](Engine::Runtime& r, Engine::Scene&) { AddBootloader(r); }});
        for (int i = 1; i < sceneCount; ++i) build.push_back({"Level " + std::to_string(i), nullptr});
        runtime.SetBuildList(std::move(build));
        // Enabled last, when the fields above are assigned and the build list is set.
        runtime.Assets().EnableAll();
    }

    Bootloader& AddBootloader(Engine::Runtime& r) {
        auto& bootloader = r.CreateGameObject("Bootloader").AddComponent<Bootloader>();
        bootloader.zoneManager = &zones;
        bootloader.gameManager = &game;
        bootloader.saveManager = &saves;
        bootloader.soundManager = &sounds;
        bootloader.sceneManager = &scenes;
        bootloader.levelManager = &level;
        bootloader.gameState = &gameState;
        return bootloader;
    }

    // Moves the save to a wave and has the zone counters worked out from it. Writing the wave
    // alone would leave the counters at their old values until the next Initialize.
    void AtWave(int waveLevel) {
        saveData.Data().WaveLevel = waveLevel;
        zones.Initialize();
    }

    std::vector<std::string> Transitions() const { return log.Messages(LogLevel::Info); }
};

TEST(Boot, AHeadlessGameBootsLoadsItsFirstLevelAndStartsIt) {
    Engine::Runtime runtime{QuietSettings()};
    Engine::LogCapture log{runtime};
    auto assets = Content::SetUpGame(runtime);
    TestSupport::RunFrames(runtime, 10);
    // Other start-up lines (the advert bridge's) may come between the transitions.
    std::vector<std::string> transitions = log.Messages(LogLevel::Info);
    std::erase_if(transitions, [](const std::string& line) { return line.find(" => ") == std::string::npos; });
    // A new player's first level then waits, paused, on the tutorial's first step.
    EXPECT_EQ(transitions, (std::vector<std::string>{"NONE => BOOTING", "BOOTING => LOADING",
                                                                       "LOADING => BEFORE_START",
                                                                       "BEFORE_START => IN_GAME", "IN_GAME => PAUSED"}));
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 1);
    EXPECT_TRUE(Bootloader::Booted(runtime));
    EXPECT_EQ(runtime.FindObjectsOfType<Bootloader>(true).size(), 0u) << "the bootloader destroys its object";
    EXPECT_EQ(runtime.FindObjectsOfType<SceneBootloader>().size(), 1u);
    EXPECT_EQ(assets.zoneManager.Zone, 1);
}

TEST(Boot, ASecondBootloaderDoesNotBootAgainAndRemovesItself) {
    BootFixture f{2};
    f.runtime.LoadFirstScene();
    f.runtime.Frame(TestSupport::kFrame);
    f.log.Clear();
    Bootloader& second = f.AddBootloader(f.runtime);
    // The reference to `second` dangles once the object is destroyed. A Ref can still be tested
    // afterwards and is then false.
    Engine::Ref<Engine::GameObject> secondObject{second.GetGameObject()};
    f.runtime.Frame(TestSupport::kFrame);
    // A second boot would have logged at least a state transition, so an empty log shows that the
    // component noticed the first boot and did nothing but remove itself.
    EXPECT_TRUE(f.log.Lines().empty());
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(f.runtime.FindObjectsOfType<SceneBootloader>().size(), 1u);
}

struct MappingCase {
    int firstLevel, sceneCount, zone, expectedScene;
};

TEST(SceneManager, LoopingMapsZonesOntoTheLevelScenesInTurn) {
    // The scene is the first level plus (zone - 1) modulo the number of level scenes. With first
    // level 1 and 4 scenes there are three of them, so zone 6 gives 1 + 5 % 3 = 3. With first
    // level 2 and 5 scenes there are again three, and zone 4 wraps round to 2 + 3 % 3 = 2.
    const MappingCase cases[] = {
        {1, 4, 1, 1}, {1, 4, 2, 2}, {1, 4, 3, 3}, {1, 4, 4, 1}, {1, 4, 6, 3},
        {2, 5, 1, 2}, {2, 5, 3, 4}, {2, 5, 4, 2},
    };
    for (const auto& c : cases) {
        BootFixture f{c.sceneCount};
        f.scenes.loop = true;
        f.scenes.firstLevelSceneIndex = c.firstLevel;
        // Zone 6, for example, begins at wave 5 * 4 + 1 = 21.
        f.AtWave((c.zone - 1) * 4 + 1);  // zones of one day each
        ASSERT_EQ(f.zones.Zone, c.zone);
        EXPECT_EQ(f.scenes.currentLevelSceneIndex(), c.expectedScene)
            << "first level " << c.firstLevel << ", " << c.sceneCount << " scenes, zone " << c.zone;
    }
}

TEST(SceneManager, WithoutLoopTheZoneIsTheSceneIndexAndAMissingSceneIsRefused) {
    BootFixture f{5};
    // Set to show that it has no effect without looping: the scene index is the plain zone number.
    // Five scenes end at index 4, so zone 5 asks for one that does not exist.
    f.scenes.firstLevelSceneIndex = 3;
    f.AtWave(17);  // zone 5
    EXPECT_EQ(f.scenes.currentLevelSceneIndex(), 5);
    f.gameState.SetValue(GameState::IN_GAME);
    int started = 0;
    f.scenes.onLevelStartedLoading.Add([&] { ++started; });
    // The index is checked before anything else happens. A refusal after the state change or the
    // event would leave the game in LOADING with no load under way.
    EXPECT_THROW(f.scenes.LoadCurrentLevel(true), std::out_of_range);
    EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME) << "the state is not changed";
    EXPECT_EQ(started, 0);
}

TEST(SceneManager, LoopingWithNoLevelSceneIsRefused) {
    // The build holds the boot scene alone, so there is nothing to cycle through. The lookup has
    // to throw rather than fall back on the boot scene.
    BootFixture f{1};
    f.scenes.loop = true;
    f.AtWave(1);
    EXPECT_THROW(f.scenes.currentLevelSceneIndex(), std::out_of_range);
}

TEST(SceneManager, AsynchronousLoadShowsTheLoadingScreenAndPreparesTheLevel) {
    BootFixture f{3};
    auto& loadingScreen = f.runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Loading");
    f.scenes.loadingScreenTemplate = &loadingScreen;
    f.runtime.LoadFirstScene();
    // This frame lets the boot finish first, so that the load below starts from a running game.
    f.runtime.Frame(TestSupport::kFrame);
    int startedLoading = 0;
    f.scenes.onLevelStartedLoading.Add([&] { ++startedLoading; });

    f.scenes.LoadCurrentLevel(true);
    EXPECT_EQ(startedLoading, 1) << "raised before the load completes";
    EXPECT_EQ(f.gameState.Value(), GameState::LOADING);
    // The loading screen is created in the scene that is about to be replaced, as its only root
    // object. It therefore needs no removal of its own when the new scene takes over.
    ASSERT_EQ(f.runtime.ActiveScene().RootObjects().size(), 1u);
    EXPECT_EQ(f.runtime.ActiveScene().RootObjects()[0]->Name(), "Loading");
    // An asynchronous load completes during later frames, so the test waits for the state, for at
    // most a second, instead of counting frames.
    EXPECT_TRUE(TestSupport::RunUntil(f.runtime, [&] { return f.gameState.Value() == GameState::IN_GAME; }, 1.0f));
    EXPECT_EQ(f.runtime.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(f.runtime.ActiveScene().ObjectCount(), 0u) << "the loading screen went with the old scene";
}

TEST(SceneBootloader, TheBootSceneIsNotPreparedAndAutoStartOffWaitsInBeforeStart) {
    BootFixture f{2, false};
    f.runtime.LoadFirstScene();
    // Loading the boot scene raises no BEFORE_START, which belongs to the preparation of a level
    // scene.
    EXPECT_EQ(f.Transitions(), (std::vector<std::string>{"NONE => BOOTING"}));
    f.scenes.LoadLevel(1, false);
    TestSupport::RunFrames(f.runtime, 5);
    EXPECT_EQ(f.gameState.Value(), GameState::BEFORE_START);
    // With autoStart off the prepared level stays in BEFORE_START for as long as frames run, until
    // StartLevel is called from outside.
    f.level.StartLevel();
    EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME);
}

// Each step of a level's preparation leaves a line, with what the earlier steps have done by then.
TEST(SceneBootloader, PreparesALevelSceneStepByStepInItsOrder) {
    BootFixture f{2};
    Engine::AssetRegistry& registry = f.runtime.Assets();
    std::vector<std::string> steps;
    auto& dps = registry.Create<TowerDPS>("Managers/TowerDPS");
    auto& fog = registry.Create<FogController>("Managers/FogController");
    const std::vector<Engine::Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}};
    fog.fogColors = colors;
    fog.fogDistanceOffsets = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    fog.zoneManager = &f.zones;
    Engine::RenderSettings& render = Engine::RenderSettings::Of(f.runtime);
    // Names the current fog by its index in the list, or "no fog" when the colour is none of the
    // four. It reads the render settings at the moment of the call, so each step records the fog
    // as it stood then.
    const auto fogState = [&] {
        const auto at = std::find(colors.begin(), colors.end(), render.fogColor);
        return at == colors.end() ? std::string("no fog") : "fog " + std::to_string(at - colors.begin());
    };

    auto& pooled = registry.Create<Engine::ObjectTemplate>("Templates/Pooled");
    auto& pool = registry.Create<ObjectPool>("Pools/Pooled");
    pool.SetTag("Pooled");
    pool.SetTemplate(pooled);
    pool.SetStartSize(2);
    const auto poolState = [&] { return "a pool of " + std::to_string(pool.TotalSize()); };
    auto& billboard = registry.Create<Engine::ObjectTemplate>("Templates/Billboard");
    // Runs when the billboard template is instantiated, which fixes the moment of that step and
    // the pool's size at it.
    billboard.SetBuilder([&](Engine::GameObject&) { steps.push_back("billboard, " + poolState()); });

    // A count upgrade in each list; its finder runs when its list is initialised.
    auto& baseList = registry.Create<UpgradeListEntityRuntimeSet>("RuntimeSets/Base");
    auto& commanderList = registry.Create<UpgradeListEntityRuntimeSet>("RuntimeSets/Commander");
    auto& mines = registry.Create<ExplosiveMineCountUpgradeEntity>("Upgrades/Mines");
    auto& turrets = registry.Create<TurretCountUpgradeEntity>("Upgrades/Turrets");
    // The same wiring for both upgrades, differing only in the list and in the name that their
    // step carries.
    for (auto [upgrade, list, name] : {std::tuple<CountUpgradeEntity*, UpgradeListEntityRuntimeSet*, std::string>{
                                           &mines, &baseList, "base"},
                                       {&turrets, &commanderList, "commander"}}) {
        upgrade->saveData = &f.saveData;
        upgrade->runtimeSet = list;
        // The name is captured by value because the loop variable is gone when the finder runs;
        // the rest outlives the loop and is captured by reference. The empty result gives the
        // upgrade no targets, since only the moment of the call matters here.
        upgrade->targets = [&, name](Engine::Runtime&) {
            steps.push_back(name + " upgrades on day " + std::to_string(f.zones.Day) + ", " +
                            std::to_string(dps.dpsObjects.size()) + " in the estimate, " + fogState());
            return std::vector<TolvaneBehaviour*>{};
        };
    }
    // Replaces the fixture's builder, adding the upgrade lists, billboard, damage estimate and fog
    // that the other tests leave unset. It has to be in place before the boot instantiates the
    // template.
    f.sceneBootloader.SetBuilder([&](Engine::GameObject& root) {
        auto& bootloader = root.AddComponent<SceneBootloader>();
        bootloader.sceneManager = &f.scenes;
        bootloader.zoneManager = &f.zones;
        bootloader.levelManager = &f.level;
        bootloader.gameState = &f.gameState;
        bootloader.baseUpgrades = &baseList;
        bootloader.commanderUpgrades = &commanderList;
        bootloader.billboardUpdaterTemplate = &billboard;
        bootloader.towerDPS = &dps;
        bootloader.fogController = &fog;
        bootloader.onLevelFinishedLoading.Add([&] { steps.push_back("prepared, " + fogState()); });
    });
    // Enables the registry again, because the assets created in this test came after the fixture's
    // own call.
    registry.EnableAll();
    f.gameState.OnValueChanged.Add([&](GameState, GameState state) {
        steps.push_back(std::string(ToString(state)) + ", " + poolState());
    });
    f.level.OnLevelStarted.Add([&] { steps.push_back("started"); });
    f.runtime.LoadFirstScene();

    FixedDPS shooter;
    dps.Register(shooter);  // from the scene left behind
    // The save is changed without calling Initialize, so the steps can only report day 2 if the
    // preparation itself refreshes the zone counters before the upgrades.
    f.saveData.Data().WaveLevel = 6;  // day 2, noon; the zone counters still say day 1
    f.saveData.Data().ExplosiveMineCount = 1;
    f.saveData.Data().TurretCount = 1;
    // A grey that matches none of the four colours, so fogState answers "no fog" until the fog
    // step has run.
    render.fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    pool.Spawn({}, {1, 0, 0, 0});  // filled in the scene left behind
    f.scenes.LoadLevel(1, false);
    // Drops what the boot and the LoadLevel call itself recorded, such as the change to LOADING.
    // What remains is the preparation done during the frames.
    steps.clear();
    TestSupport::RunFrames(f.runtime, 3);
    // The billboard comes while the pool still holds its two old objects, and the pool is empty by
    // BEFORE_START. The shooter left from the old scene is still counted during the base upgrades
    // but gone before the commander upgrades. Fog is set after both lists and before the finished
    // event, and only then does the level start.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "billboard, a pool of 2",
                         "BEFORE_START, a pool of 0",
                         "base upgrades on day 2, 1 in the estimate, no fog",
                         "commander upgrades on day 2, 0 in the estimate, no fog",
                         "prepared, fog 1",
                         "IN_GAME, a pool of 0",
                         "started",
                     }));
    // The second offset pair, {3, 4}, goes with the second colour, which the steps call fog 1.
    EXPECT_EQ(fog.currentStartDistanceOffset, 3.0f);
    EXPECT_EQ(fog.currentEndDistanceOffset, 4.0f);
}

TEST(GameManager, PauseAndResumeReturnToTheStateBeforeAndLogBothTransitions) {
    BootFixture f{2};
    f.gameState.SetValue(GameState::IN_GAME);
    f.log.Clear();
    int pauses = 0, resumes = 0;
    f.game.OnPause.Add([&] { ++pauses; });
    f.game.OnResume.Add([&] { ++resumes; });

    f.game.PauseGame();
    EXPECT_EQ(f.runtime.GetTime().TimeScale(), 0.0f);
    // If a second pause were accepted, it would remember PAUSED as the state to return to, and
    // resuming could never leave the pause.
    f.game.PauseGame();  // ignored
    f.game.ResumeGame();
    f.game.ResumeGame();  // ignored
    EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME);
    EXPECT_EQ(f.runtime.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(f.Transitions(), (std::vector<std::string>{"IN_GAME => PAUSED", "PAUSED => IN_GAME"}));
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

TEST(GameStateVariable, AssigningTheSameStateIsLoggedToo) {
    BootFixture f{1};
    // The state is NONE from the start, so this assigns an equal value. It is logged all the same,
    // with the variable itself as the line's context object.
    f.gameState.SetValue(GameState::NONE);
    EXPECT_EQ(f.Transitions(), (std::vector<std::string>{"NONE => NONE"}));
    EXPECT_EQ(f.log.Lines()[0].contextObject, &f.gameState);
}

TEST(LevelManager, AFailedLevelShowsTheLoseScreenAfterTheFinishedEvent) {
    BootFixture f{2};
    auto& loseScreen = f.runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Lose");
    f.level.loseScreen = &loseScreen;
    std::vector<std::string> order;
    f.level.OnLevelFinished.Add([&] { order.push_back("finished"); });
    // The handler looks at the world at the moment of the event: the state has already changed and
    // the lose screen already exists. No scene content was loaded before, so any object in the
    // active scene must be that screen.
    f.level.OnLevelFailed.Add([&] {
        order.push_back(std::string("failed in ") + ToString(f.gameState.Value()));
        order.push_back(f.runtime.ActiveScene().ObjectCount() == 0 ? "no screen" : "screen");
    });
    f.level.FinishLevel(false);
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "failed in LOSE_SCREEN", "screen"}));
    // Finishing again straight from LOSE_SCREEN is accepted, so FinishLevel does not insist on a
    // running level.
    f.level.FinishLevel(true);
    EXPECT_EQ(f.gameState.Value(), GameState::WIN_SCREEN);
}

}  // namespace
