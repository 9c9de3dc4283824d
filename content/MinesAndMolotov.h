#pragma once
// The commander on the tower with its molotov skill and skill button, and the explosive and frost
// mines around the battlefield, with their designer values from assets/defence/ (commander.json,
// molotov.json, mines.json) and their wiring:
//
// - the skill button's click uses the skill; the button shows when the molotov is unlocked (at
//   the level's first frame, and at once when it is bought);
// - the end of the level (LevelManager::OnLevelFinished) cancels a throw and sends every molotov
//   back to its pool;
// - the mines lie inactive where mines.json places them; the explosive- and frost-mine count
//   upgrades switch on the first so many of each kind, and explosive mines count in the damage
//   estimate while active; spent mines are renewed at each wave's start;
// - the commander counts in the damage estimate from the level's start and, with a wave
//   controller, looks for zombies while a wave runs.
//
// The level's data assets (molotov, fire and blast pools and templates, the cooldown variable)
// are made on the first call and reused by later levels. A bad designer value throws
// DesignerDataError naming the file and the key.

#include "content/GameAssets.h"

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/defence/Commander.h"
#include "game/defence/ExplosiveMine.h"
#include "game/defence/FrostMine.h"
#include "game/defence/SkillButton.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/WaveStateVariable.h"
#include "game/enemies/ZombieSet.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsTypes.h"

#include <filesystem>
#include <vector>

namespace Content {

// What the level scene lends the commander and the mines. Every pointer may be left empty.
struct LevelBattle {
    ZombieSet* zombieSet = nullptr;          // the commander's targets; none: it never finds one
    WaveStateVariable* waveState = nullptr;
    WaveController* waveController = nullptr;  // targeting and mine renewal follow its waves
    Tolvane::Core::FloatVariable* shootFrequencyMultiplier = nullptr;
    Tolvane::Core::FloatVariable* boostMultiplier = nullptr;
    Tolvane::Core::ObjectPool* bulletPool = nullptr;  // the commander's rifle bullets
    Engine::Transform* tower = nullptr;      // the commander stands on it; none: on the world origin
    Engine::Transform* hud = nullptr;        // canvas to put the skill button in; none: its own canvas
    Engine::LayerMask zombieLayers = Engine::LayerBit(9);  // where zombies' colliders are
    int mineLayer = 12;                      // the mines' own layer: only zombies set them off
    std::filesystem::path assetsFolder = DefaultAssetsFolder();
};

// What was built, for further wiring by the level scene.
struct MinesAndMolotov {
    Commander& commander;
    SkillButton& skillButton;
    Tolvane::Core::ObjectPool& molotovPool;
    Tolvane::Core::FloatVariable& remainingCooldownPercent;
    std::vector<ExplosiveMine*> explosiveMines;  // in the order the count upgrade switches them on
    std::vector<FrostMine*> frostMines;
};

// Builds them into the scene being built. Call from the level scene's builder.
MinesAndMolotov BuildMinesAndMolotov(Engine::Runtime& runtime, const GameAssets& assets,
                                     const LevelBattle& battle = {});

}  // namespace Content
