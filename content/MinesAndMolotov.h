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
//   upgrades switch on the first so many of each kind (their `targets` are set to find these
//   mines unless already set), and explosive mines count in the damage estimate while active;
//   spent mines are renewed at each wave's start;
// - the commander counts in the damage estimate from the level's start; like every shooter it is
//   told to look for zombies by the battle's wave wiring.
//
// The level's data assets (molotov, fire and blast pools and templates, the cooldown variable)
// are made on the first call and reused by later levels. A bad designer value throws
// DesignerDataError naming the file and the key.

#include "content/GameAssets.h"
#include "content/battle/LevelBattle.h"

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/defence/Commander.h"
#include "game/defence/ExplosiveMine.h"
#include "game/defence/FrostMine.h"
#include "game/defence/SkillButton.h"

#include "engine/core/Runtime.h"

#include <filesystem>
#include <vector>

namespace Content {

// The mines' own physics layer: they are set off by zombies only (bodies, debris and other mines
// pass through their triggers).
inline constexpr int kMineLayer = 14;

// What was built, for further wiring by the level scene.
struct MinesAndMolotov {
    Commander& commander;
    SkillButton& skillButton;
    Tolvane::Core::ObjectPool& molotovPool;
    Tolvane::Core::FloatVariable& remainingCooldownPercent;
    std::vector<ExplosiveMine*> explosiveMines;  // in the order the count upgrade switches them on
    std::vector<FrostMine*> frostMines;
};

// Builds them into the scene being built, after the level's battle: the commander stands on
// battle.tower (at the world origin without one), spent mines are renewed at each start of
// battle.waves (never without one). Designer values come from `assetsFolder`.
MinesAndMolotov BuildMinesAndMolotov(Engine::Runtime& runtime, const GameAssets& assets, const LevelBattle& battle,
                                     const std::filesystem::path& assetsFolder = DefaultAssetsFolder());

}  // namespace Content
