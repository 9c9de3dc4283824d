#pragma once
// Everything the battle shares across its level scenes: the sets of live zombies and soldiers, the
// shared variables, the zombie levels, and the pools with the templates they are filled from.

#include "content/battle/BattleData.h"
#include "content/battle/BattleModels.h"
#include "content/battle/Battlefield.h"

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/sound/SoundEntity.h"
#include "game/defence/SoldierSet.h"
#include "game/defence/TowerDPS.h"
#include "game/enemies/WaveStateVariable.h"
#include "game/enemies/ZombieLevelData.h"
#include "game/enemies/ZombieSet.h"

#include "engine/assets/Asset.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace Content {

struct GameAssets;

// An asset of its own, so that the templates built from it can hold on to it.
class BattleAssets final : public Engine::Asset {
public:
    BattleData data;
    BattleModels models;
    std::vector<BattlefieldLook> battlefields;  // index = zone - 1
    ZombieSet* zombieSet = nullptr;
    std::vector<SoldierSet*> soldierSets;  // index = soldier level
    WaveStateVariable* waveState = nullptr;
    Tolvane::Core::IntVariable* zombieHealthUnit = nullptr;   // written by every wave
    Tolvane::Core::FloatVariable* waveCleanPercentage = nullptr;
    Tolvane::Core::FloatVariable* shootFrequencyMultiplier = nullptr;
    Tolvane::Core::FloatVariable* boostMultiplier = nullptr;
    Tolvane::Core::FloatVariable* rewindDuration = nullptr;
    Tolvane::Core::IntVariable* lastAchievedSoldierLevel = nullptr;
    Tolvane::Core::IntVariable* canMergeLevel = nullptr;
    Tolvane::Core::IntVariable* towerPower = nullptr;
    Tolvane::Core::BoolVariable* isTowerFull = nullptr;

    Tolvane::Core::ObjectPool* zombiePool = nullptr;
    Tolvane::Core::ObjectPool* dayBossPool = nullptr;
    Tolvane::Core::ObjectPool* zoneBossPool = nullptr;
    Tolvane::Core::ObjectPool* deadZombiePool = nullptr;
    std::vector<Tolvane::Core::ObjectPool*> soldierPools;  // index = soldier level
    Tolvane::Core::ObjectPool* bulletPool = nullptr;
    Tolvane::Core::ObjectPool* shellPool = nullptr;  // explosive bullets
    Tolvane::Core::ObjectPool* bloodPool = nullptr;
    Tolvane::Core::ObjectPool* hitSparkPool = nullptr;  // a hit that does not kill
    Tolvane::Core::ObjectPool* explosionPool = nullptr;
    Tolvane::Core::ObjectPool* muzzleFlashPool = nullptr;
    Tolvane::Core::ObjectPool* fireRateEffectPool = nullptr;  // at the muzzles while the boost runs
    Tolvane::Core::ObjectPool* poofPool = nullptr;  // sounds the merge as it is spawned
    Tolvane::Core::ObjectPool* magicBuffPool = nullptr;
    Tolvane::Core::ObjectPool* debrisPool = nullptr;  // where a barrier piece breaks

    const Tolvane::Core::SoundEntity* crowdSound = nullptr;  // the zombies' loop while a wave is fought
};

// Creates the battle's assets and templates, after the rest of the game's assets.
BattleAssets& CreateBattleAssets(Engine::Runtime& runtime, const DesignerData& designer, const GameAssets& game);

}  // namespace Content
