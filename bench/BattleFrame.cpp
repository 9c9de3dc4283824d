// One frame of the real battle in the level scene, headless: zombies walking in and striking the
// wall, shooters targeting and firing, bullets flying, physics and the crowd. The game starts from
// a record with the tutorial passed, so nothing pauses it, at wave level 37 (day 10's morning).
//
// Arguments: zombies on the field, then the phase:
// - 0, walking in: the crowd was just spawned on the ring and walks to the tower; the measured
//   frames end long before the first of them reaches the wall;
// - 1, at the wall: zombies crowd the wall and strike it. They come from a ring just outside the
//   wall, so the battle takes this shape in a few seconds; one that dies is replaced there and the
//   wall is repaired when it falls, so every measured frame looks alike.
// 30 shooters: the tower's 12 places, 4 turrets, 14 more soldiers standing inside the wall.
//
// Counters: `walking`, the zombies that moved during the measured frames; `game_seconds`, the game
// time one measured frame advanced; `at_wall`, the zombies within a metre and a half of the wall
// at the end. A battle that is paused, whose zombies stand, or that is not in its phase, fails.
//
// bench/compare-peer runs this next to the same battle in another engine; under callgrind only the
// measured frames are counted, fewer of them (kValgrindFrames).

#include "content/Game.h"
#include "content/HudAssets.h"
#include "content/battle/LevelBattle.h"
#include "content/showcase/StartingRecord.h"

#include "game/defence/Barrier.h"
#include "game/defence/Soldier.h"
#include "game/defence/Tower.h"
#include "game/defence/Turret.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShooters = 30;
constexpr int32_t kWaveLevel = 4 * 9 + 1;
enum Phase { kWalkingIn = 0, kAtTheWall = 1 };
// Walking in: frames after the spawn before the measured ones (paths planned, zombies under way),
// and the measured frames: 5 s of game time, well short of the ring's 30 m to the wall.
constexpr int kWalkingSettle = 30;
constexpr int kWalkingFrames = 300;
constexpr int kValgrindFrames = 60;
// At the wall: zombies come from a ring 1 to 6 m outside the wall and walk 6 s before measuring.
constexpr float kNearRingGap = 1.0f;
constexpr float kNearRingWidth = 5.0f;
constexpr int kWallSettle = 360;
constexpr float kAtWallReach = 1.5f;

SaveData TutorialPassed() {
    SaveData record;
    for (bool SaveData::*flag : {&SaveData::StartTutorialPassed, &SaveData::SoldierBuyingTutorialPassed,
                                 &SaveData::OpenUpgradePanelTutorialPassed, &SaveData::UpgradeBaseHealthTutorialPassed,
                                 &SaveData::CloseBaseUpgradesPanelTutorialPassed})
        record.*flag = true;
    record.WaveLevel = kWaveLevel;
    return record;
}

class DataFolder {
public:
    DataFolder() : path(std::filesystem::temp_directory_path() / ("tolvane-battle-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path path;
};

struct Battle {
    DataFolder folder;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Content::GameAssets> assets;
    WaveController* waves = nullptr;
    Barrier* barrier = nullptr;

    ~Battle() {
        assets.reset();
        runtime.reset();
    }
};

void KeepZombies(Battle& battle, int wanted) {
    auto& zombies = battle.assets->battle->zombieSet->Items;
    for (int missing = wanted - static_cast<int>(zombies.size()); missing > 0; --missing)
        battle.waves->SpawnZombie(1 + missing % 5, WaveController::ZombieType::STANDARD);
    if (battle.barrier->Health() == 0) battle.barrier->Repair();
}

std::unique_ptr<Battle> MakeBattle(int zombies, Phase phase) {
    auto battle = std::make_unique<Battle>();
    Engine::RuntimeSettings settings;
    settings.consoleLog = false;
    settings.dataDirectory = battle->folder.path;
    battle->runtime = std::make_unique<Engine::Runtime>(settings);
    Engine::Runtime& runtime = *battle->runtime;
    std::string error;
    if (!Content::StartFromRecord(runtime, TutorialPassed(), error)) throw std::runtime_error(error);
    battle->assets = std::make_unique<Content::GameAssets>(Content::SetUpGame(runtime));
    for (int i = 0; i < 120 && battle->assets->gameState.Value() != Tolvane::Core::GameState::IN_GAME; ++i)
        runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    battle->waves = runtime.FindObjectOfType<WaveController>();
    battle->barrier = runtime.FindObjectOfType<Barrier>();
    Tower& tower = *runtime.FindObjectOfType<Tower>();

    // The tower's places, the turrets, then soldiers standing inside the wall.
    for (int i = tower.NumberOfSoldiers(); i < 12; ++i) tower.AddSoldier(1 + i % 4, false);
    for (Turret* turret : runtime.FindObjectsOfType<Turret>(true)) turret->GetGameObject().SetActive(true);
    int shooters = static_cast<int>(runtime.FindObjectsOfType<Shooter>().size());
    for (int i = 0; shooters < kShooters; ++i, ++shooters) {
        const float angle = 2.0f * glm::pi<float>() * static_cast<float>(i) / 14.0f;
        auto* pool = battle->assets->battle->soldierPools[static_cast<size_t>(1 + i % 4)];
        pool->Get<Soldier>({std::sin(angle) * 5.0f, 0.0f, std::cos(angle) * 5.0f}, glm::quat{1, 0, 0, 0});
    }
    if (phase == kAtTheWall) {
        battle->waves->spawnCircleRadius = battle->assets->battle->data.barrierRadius + kNearRingGap;
        battle->waves->spawnCircleWidth = kNearRingWidth;
    }
    battle->waves->StartWave();
    battle->waves->StopSpawning();
    KeepZombies(*battle, zombies);
    const int settle = phase == kWalkingIn ? kWalkingSettle : kWallSettle;
    for (int i = 0; i < settle; ++i) {
        runtime.Frame(kFrame);
        KeepZombies(*battle, zombies);
    }
    return battle;
}

// Where each zombie on the field stands.
std::unordered_map<const Zombie*, glm::vec3> Positions(const Battle& battle) {
    std::unordered_map<const Zombie*, glm::vec3> positions;
    for (const Zombie* zombie : battle.assets->battle->zombieSet->Items)
        positions[zombie] = zombie->GetTransform().Position();
    return positions;
}

void BM_BattleFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    const auto phase = static_cast<Phase>(state.range(1));
    const std::unique_ptr<Battle> battle = MakeBattle(zombies, phase);
    const auto before = Positions(*battle);
    const double startTime = battle->runtime->GetTime().TimeSinceStart();
    int64_t frames = 0;
    const int64_t wantedFrames = RUNNING_ON_VALGRIND ? kValgrindFrames : kWalkingFrames;
    for (auto _ : state) {
        if (frames >= wantedFrames) continue;  // under callgrind: the frames counted are done
        CALLGRIND_START_INSTRUMENTATION;
        battle->runtime->Frame(kFrame);
        CALLGRIND_STOP_INSTRUMENTATION;
        ++frames;
        state.PauseTiming();
        KeepZombies(*battle, zombies);
        state.ResumeTiming();
    }
    const double gameSeconds = (battle->runtime->GetTime().TimeSinceStart() - startTime) / static_cast<double>(frames);
    // A zombie that walked at all in the measured frames; one replaced by a new one is not counted.
    int walking = 0;
    for (const auto& [zombie, position] : Positions(*battle)) {
        const auto was = before.find(zombie);
        if (was != before.end() && glm::distance(was->second, position) > 0.05f) ++walking;
    }
    const float wall = battle->assets->battle->data.barrierRadius + kAtWallReach;
    int atWall = 0;
    for (const Zombie* zombie : battle->assets->battle->zombieSet->Items) {
        const glm::vec3 p = zombie->GetTransform().Position();
        if (p.x * p.x + p.z * p.z < wall * wall) ++atWall;
    }
    state.counters["at_wall"] = atWall;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["zombies"] = static_cast<double>(battle->assets->battle->zombieSet->Items.size());
    state.counters["shooters"] = static_cast<double>(battle->runtime->FindObjectsOfType<Shooter>().size());
    state.counters["walking"] = walking;
    state.counters["game_seconds"] = gameSeconds;
    if (const Content::HudAssets* hud = Content::FindHudAssets(*battle->runtime))
        state.counters["bars"] = static_cast<double>(hud->healthBars->Items.size());  // shown at the end
    if (gameSeconds < kFrame * 0.5)
        state.SkipWithError(("the battle is paused: " + std::to_string(gameSeconds) + " s of game time a frame").c_str());
    // Walking in, nearly all of them walk (a few were shot and replaced); at the wall the front
    // stands striking, but the crowd behind and the replacements walk.
    const int wanted = phase == kWalkingIn ? zombies * 8 / 10 : zombies / 10;
    if (walking < wanted)
        state.SkipWithError(("the zombies stand: " + std::to_string(walking) + " of " + std::to_string(zombies) +
                             " walked")
                                .c_str());
    if ((phase == kAtTheWall) != (atWall > 0))
        state.SkipWithError(("the battle is not in its phase: " + std::to_string(atWall) + " zombies at the wall").c_str());
}

void Cases(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"zombies", "phase"});
    for (const int zombies : {50, 300, 1000, 3000}) {
        bench->Args({zombies, kWalkingIn});
        bench->Args({zombies, kAtTheWall});
    }
}

// Walking in has a fixed number of frames: the crowd must not reach the wall while measured.
BENCHMARK(BM_BattleFrame)->Apply(Cases)->Unit(benchmark::kMillisecond)->Iterations(kWalkingFrames);

}  // namespace
