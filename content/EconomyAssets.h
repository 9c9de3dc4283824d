#pragma once
// The economy's data assets: the money burster with its coin pools and coin sets, the tool images'
// pool, the reward manager and the shared values the battle screen reads. Created by
// CreateGameAssets (one call); scenes find them again with FindEconomyAssets.
//
// Shared values other parts of the battle write or read, found or made under these paths:
//   "Variables/BoostMultiplier" (float, 1)  every shooter's fire-rate boost factor
//   "Variables/WaveState"                     the level's wave state
//   "Variables/IsTowerFull" (bool)            written by the tower
//   "Variables/CanMergeLevel" (int)           written by the tower's merge check

#include "content/DesignerData.h"
#include "content/UpgradeAssets.h"

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/economy/Money2DRuntimeSet.h"
#include "game/economy/Money3DRuntimeSet.h"
#include "game/economy/MoneyBurster.h"
#include "game/economy/RewardManager.h"
#include "game/enemies/WaveStateVariable.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"

namespace Content {

struct EconomyAssets {
    MoneyBurster& moneyBurster;
    Money2DRuntimeSet& money2DSet;
    Money3DRuntimeSet& money3DSet;
    Tolvane::Core::ObjectPool& money3DPool;
    Tolvane::Core::ObjectPool& money2DPool;
    Tolvane::Core::ObjectPool& tool2DPool;
    RewardManager& rewardManager;
    Tolvane::Core::FloatVariable& boostMultiplier;
    WaveStateVariable& waveState;
    Tolvane::Core::BoolVariable& isTowerFull;
    Tolvane::Core::IntVariable& canMergeLevel;
    // Where the flying coins and tools land: anchored positions from the top-left of the screen
    // (canvas units), the places of the two counters.
    glm::vec2 moneyCounterPosition;
    glm::vec2 toolCounterPosition;
};

// Creates the economy assets (designer values from assets/economy/economy.json).
EconomyAssets CreateEconomyAssets(Engine::Runtime& runtime, const DesignerData& designer,
                                  Tolvane::Core::SaveDataVariable& saveData, const UpgradeAssets& upgrades);
// The assets made by CreateEconomyAssets; throws std::logic_error when they were not made.
EconomyAssets FindEconomyAssets(Engine::Runtime& runtime);

}  // namespace Content
