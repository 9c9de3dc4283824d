// One rendered frame of a level battle as a phone shows it: the game's level scene at 540 x 960
// drawn by Mesa's software renderer (llvmpipe): the zone's field, scenery and horizon, the tower
// with its soldiers, the palisade, the turrets, zombies walking in and shots flying, and the HUD.
// The whole frame is timed (the battle's update and its drawing, until the picture is finished);
// a phone must hold 16.7 ms. Reports the draw calls and triangles too. Skips when no OpenGL
// context can be made.
//
// Arguments: zombies on the field; the zone (its battlefield).

#include "content/Game.h"
#include "content/battle/Battlefield.h"
#include "content/battle/LevelBattle.h"
#include "content/showcase/StartingRecord.h"

#include "game/defence/Barrier.h"
#include "game/defence/Turret.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"

#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void KeepZombies(Content::GameAssets& assets, WaveController& waves, Barrier& barrier, int wanted) {
    auto& zombies = assets.battle->zombieSet->Items;
    for (int missing = wanted - static_cast<int>(zombies.size()); missing > 0; --missing)
        waves.SpawnZombie(1 + missing % 5, WaveController::ZombieType::STANDARD);
    if (barrier.Health() == 0) barrier.Repair();
}

// The first wave of `zone`, from the zone lengths of the game's data.
int32_t FirstWaveOfZone(int zone) {
    const Content::DesignerData designer{Content::DefaultAssetsFolder()};
    const auto lengths = designer.GetIntList("zones.json", "zoneLengths", {.min = 1}, 1);
    int32_t day = 1;
    for (int z = 1; z < zone && z <= static_cast<int>(lengths.size()); ++z) day += lengths[static_cast<size_t>(z - 1)];
    return (day - 1) * 4 + 1;
}

void BM_LevelBattleRender(benchmark::State& state) {
    Engine::WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    options.allowWithoutDisplay = true;
    std::string error;
    const auto window = Engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    // A player at the zone's first morning, past the tutorial (its hints would cover the field).
    const auto folder = std::filesystem::temp_directory_path() / ("tolvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::RuntimeSettings settings;
    settings.consoleLog = false;
    settings.dataDirectory = folder;
    Engine::Runtime runtime{settings};
    runtime.GetScreen().width = 540;
    runtime.GetScreen().height = 960;
    auto& renderer = runtime.AddSystem<Engine::Renderer>(runtime);
    SaveData record;
    record.WaveLevel = FirstWaveOfZone(static_cast<int>(state.range(1)));
    record.SoldierBuyingLevel = 3;
    for (bool SaveData::*flag : {&SaveData::StartTutorialPassed, &SaveData::SoldierBuyingTutorialPassed,
                                 &SaveData::OpenUpgradePanelTutorialPassed, &SaveData::UpgradeBaseHealthTutorialPassed,
                                 &SaveData::CloseBaseUpgradesPanelTutorialPassed})
        record.*flag = true;
    if (!Content::StartFromRecord(runtime, record, error)) {
        state.SkipWithError(("cannot start from a record: " + error).c_str());
        return;
    }
    auto assets = std::make_unique<Content::GameAssets>(Content::SetUpGame(runtime));
    for (int i = 0; i < 120 && assets->gameState.Value() != Tolvane::Core::GameState::IN_GAME; ++i) runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    auto& waves = *runtime.FindObjectOfType<WaveController>();
    auto& barrier = *runtime.FindObjectOfType<Barrier>();
    Tower& tower = *runtime.FindObjectOfType<Tower>();
    for (int i = tower.NumberOfSoldiers(); i < 12; ++i) tower.AddSoldier(1 + i % 6, false);
    for (Turret* turret : runtime.FindObjectsOfType<Turret>(true)) turret->GetGameObject().SetActive(true);
    waves.StartWave();
    waves.StopSpawning();
    const int zombies = static_cast<int>(state.range(0));
    for (int i = 0; i < 300; ++i) {  // zombies at the wall, shots flying
        KeepZombies(*assets, waves, barrier, zombies);
        runtime.Frame(kFrame);
    }
    for (auto _ : state) {
        runtime.Frame(kFrame);
        benchmark::DoNotOptimize(renderer.ReadFrame().rgba.data());  // waits for the picture
        state.PauseTiming();
        KeepZombies(*assets, waves, barrier, zombies);
        state.ResumeTiming();
    }
    const Engine::RenderStats& stats = renderer.LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["zombies"] = static_cast<double>(assets->battle->zombieSet->Items.size());
    if (const char* shot = std::getenv("TOLVANE_BENCH_SHOT")) {
        std::string problem;
        renderer.WriteScreenshot(std::string(shot) + "-" + std::to_string(state.range(1)) + ".png", problem);
    }
    renderer.Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_LevelBattleRender)->Args({60, 1})->Args({60, 2})->Args({60, 7})->Args({150, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
