#pragma once
// The battle of a level scene: the round battlefield, the tower with its soldiers' places, the wall
// around it, the turret places, the wave controller on the spawn ring, and the wiring between them.
// The turrets stand inactive; the turret-count upgrade switches on the first so many (its `targets`
// are set to find them unless already set), and a standing turret counts in the damage estimate
// from its first frame and looks for zombies while a wave runs.

#include "content/GameAssets.h"

#include "game/defence/Barrier.h"
#include "game/defence/Tower.h"
#include "game/defence/Turret.h"
#include "game/enemies/WaveController.h"

#include <vector>

namespace Content {

struct LevelBattle {
    Tower* tower = nullptr;
    Barrier* barrier = nullptr;
    WaveController* waves = nullptr;
    std::vector<Turret*> turrets;
};

// Builds the battle into the scene being built.
LevelBattle BuildLevelBattle(Engine::Runtime& runtime, const GameAssets& assets);

}  // namespace Content
