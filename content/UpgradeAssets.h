#pragma once
// The upgrade assets and their two lists, created under "Upgrades/<Name>" with the designer values
// of assets/upgrades/<Name>.json: name, costs, limit, day limits, prerequisites and, for the
// preparation upgrades, description, icon and list. A bad value throws DesignerDataError naming
// the file and the key. The soldier and count upgrades also name the sound of a level gained.

#include "content/DesignerData.h"

#include "game/core/save/SaveDataVariable.h"
#include "game/core/sound/SoundManager.h"
#include "game/economy/upgrades/BarrierHealthUpgradeEntity.h"
#include "game/economy/upgrades/CommanderDamageUpgradeEntity.h"
#include "game/economy/upgrades/ExplosiveMineCountUpgradeEntity.h"
#include "game/economy/upgrades/ExplosiveMineDamageUpgradeEntity.h"
#include "game/economy/upgrades/FireRateUpgradeEntity.h"
#include "game/economy/upgrades/FrostMineCountUpgradeEntity.h"
#include "game/economy/upgrades/FrostMineDurationUpgradeEntity.h"
#include "game/economy/upgrades/IncomeUpgradeEntity.h"
#include "game/economy/upgrades/MergeUpgradeEntity.h"
#include "game/economy/upgrades/MolotovCooldownUpgradeEntity.h"
#include "game/economy/upgrades/MolotovDamageUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyingLevelUpgradeEntity.h"
#include "game/economy/upgrades/TowerHealthUpgradeEntity.h"
#include "game/economy/upgrades/TurretCountUpgradeEntity.h"
#include "game/economy/upgrades/TurretDamageUpgradeEntity.h"
#include "game/economy/upgrades/UnlockMolotovUpgradeEntity.h"
#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/Runtime.h"

#include <vector>

namespace Content {

struct UpgradeAssets {
    UpgradeListEntityRuntimeSet& baseUpgrades;
    UpgradeListEntityRuntimeSet& commanderUpgrades;
    FireRateUpgradeEntity& fireRate;
    IncomeUpgradeEntity& income;
    MergeUpgradeEntity& merge;
    SoldierBuyUpgradeEntity& soldierBuy;
    SoldierBuyingLevelUpgradeEntity& soldierBuyingLevel;
    TowerHealthUpgradeEntity& towerHealth;
    BarrierHealthUpgradeEntity& barrierHealth;
    ExplosiveMineCountUpgradeEntity& explosiveMineCount;
    ExplosiveMineDamageUpgradeEntity& explosiveMineDamage;
    FrostMineCountUpgradeEntity& frostMineCount;
    FrostMineDurationUpgradeEntity& frostMineDuration;
    TurretCountUpgradeEntity& turretCount;
    TurretDamageUpgradeEntity& turretDamage;
    CommanderDamageUpgradeEntity& commanderDamage;
    UnlockMolotovUpgradeEntity& unlockMolotov;
    MolotovCooldownUpgradeEntity& molotovCooldown;
    MolotovDamageUpgradeEntity& molotovDamage;

    // Every upgrade, phase upgrades first.
    std::vector<UpgradeEntity*> All() const;
};

// Creates and wires the upgrades and their lists in the runtime's registry (not yet enabled).
// The sounds must exist already, under "Sounds/<tag>".
UpgradeAssets CreateUpgradeAssets(Engine::Runtime& runtime, const DesignerData& designer,
                                  Tolvane::Core::SaveDataVariable& saveData, ZoneManager& zoneManager,
                                  Tolvane::Core::SoundManager& soundManager);

}  // namespace Content
