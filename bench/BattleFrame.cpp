// One frame of the real battle in the level scene, headless: zombies walking in and striking the
// wall, shooters targeting and firing, bullets flying, physics and the crowd. The battle is kept
// at its size: a zombie that dies is replaced by a new one on the ring, and the wall is repaired
// when it falls, so every measured frame looks alike.
//
// Arguments: zombies on the field; 30 shooters (the tower's 12 places, 4 turrets, 14 more soldiers
// standing inside the wall).

#include "content/Game.h"
#include "content/HudAssets.h"
#include "content/battle/LevelBattle.h"

#include "game/core/save/SettingsKeys.h"
#include "game/defence/Barrier.h"
#include "game/defence/Soldier.h"
#include "game/defence/Turret.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShooters = 30;

struct Battle {
    std::unique_ptr<Engine::Runtime> runtime;
    Content::GameAssets* assets = nullptr;
    std::unique_ptr<Content::GameAssets> owned;
    WaveController* waves = nullptr;
    Barrier* barrier = nullptr;
};

void KeepZombies(Battle& battle, int wanted) {
    auto& zombies = battle.assets->battle->zombieSet->Items;
    for (int missing = wanted - static_cast<int>(zombies.size()); missing > 0; --missing)
        battle.waves->SpawnZombie(1 + missing % 5, WaveController::ZombieType::STANDARD);
    if (battle.barrier->Health() == 0) battle.barrier->Repair();
}

Battle MakeBattle(int zombies) {
    Battle battle;
    Engine::RuntimeSettings settings;
    settings.consoleLog = false;
    battle.runtime = std::make_unique<Engine::Runtime>(settings);
    Engine::Runtime& runtime = *battle.runtime;
    runtime.Settings().SetInt(Tolvane::Core::SettingsKeys::WaveLevel, 4 * 9 + 1);
    battle.owned = std::make_unique<Content::GameAssets>(Content::SetUpGame(runtime));
    battle.assets = battle.owned.get();
    for (int i = 0; i < 120 && battle.assets->gameState.Value() != Tolvane::Core::GameState::IN_GAME; ++i)
        runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    battle.waves = runtime.FindObjectOfType<WaveController>();
    battle.barrier = runtime.FindObjectOfType<Barrier>();
    Tower& tower = *runtime.FindObjectOfType<Tower>();

    // The tower's places, the turrets, then soldiers standing inside the wall.
    for (int i = tower.NumberOfSoldiers(); i < 12; ++i) tower.AddSoldier(1 + i % 4, false);
    for (Turret* turret : runtime.FindObjectsOfType<Turret>(true)) turret->GetGameObject().SetActive(true);
    int shooters = static_cast<int>(runtime.FindObjectsOfType<Shooter>().size());
    for (int i = 0; shooters < kShooters; ++i, ++shooters) {
        const float angle = 2.0f * glm::pi<float>() * static_cast<float>(i) / 14.0f;
        auto* pool = battle.assets->battle->soldierPools[static_cast<size_t>(1 + i % 4)];
        pool->Get<Soldier>({std::sin(angle) * 5.0f, 0.0f, std::cos(angle) * 5.0f}, glm::quat{1, 0, 0, 0});
    }
    battle.waves->StartWave();
    battle.waves->StopSpawning();
    KeepZombies(battle, zombies);
    for (int i = 0; i < 600; ++i) {  // let the battle take its shape: zombies at the wall, shots flying
        runtime.Frame(kFrame);
        KeepZombies(battle, zombies);
    }
    return battle;
}

void BM_BattleFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    Battle battle = MakeBattle(zombies);
    for (auto _ : state) {
        battle.runtime->Frame(kFrame);
        state.PauseTiming();
        KeepZombies(battle, zombies);
        state.ResumeTiming();
    }
    state.counters["zombies"] = static_cast<double>(battle.assets->battle->zombieSet->Items.size());
    state.counters["shooters"] = static_cast<double>(battle.runtime->FindObjectsOfType<Shooter>().size());
    if (const Content::HudAssets* hud = Content::FindHudAssets(*battle.runtime))
        state.counters["bars"] = static_cast<double>(hud->healthBars->Items.size());  // shown at the end
}

BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
