#pragma once
// The player's progress: one plain record, changed in place by the game and written whole to the
// save file. The members' declared order is also their order in the file; SaveDataFields.h lists
// them once for every piece of code that walks them by name.

#include <cstdint>
#include <optional>
#include <vector>

struct SaveData {
    // Soldiers per level index on a fresh tower: one soldier of the first level, twelve empty levels.
    static std::vector<int32_t> FreshSoldierTable() { return {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }

    int32_t Level = 1;
    int32_t BarrierHealthLevel = 0;
    int32_t SoldierBuyingLevel = 1;
    // Element i counts the soldiers of level index i on the tower. Empty (std::nullopt) when the
    // file holds no array at all, which the format allows and a reader must keep apart from a
    // table of length 0.
    std::optional<std::vector<int32_t>> SoldierTable = FreshSoldierTable();
    int32_t TowerHealthLevel = 0;
    int32_t ExplosiveMineCount = 0;
    int32_t ExplosiveMineDamageLevel = 0;
    int32_t FrostMineCount = 0;
    int32_t FrostMineDurationLevel = 0;
    int32_t MolotovCooldownLevel = 0;
    int32_t MolotovDamageLevel = 0;
    bool MolotovUnlocked = false;
    int32_t CommanderDamageLevel = 0;
    int32_t TurretCount = 0;
    int32_t TurretDamageLevel = 0;
    bool CloseBaseUpgradesPanelTutorialPassed = false;
    bool OpenUpgradePanelTutorialPassed = false;
    bool SoldierBuyingTutorialPassed = false;
    bool StartTutorialPassed = false;
    bool UpgradeBaseHealthTutorialPassed = false;
    int32_t Money = 0;
    int32_t FireRateLevel = 0;
    int32_t IncomeLevel = 0;
    int32_t MergeCount = 0;
    int32_t SoldierBuyingCount = 0;
    int32_t Tools = 0;
    int32_t WaveLevel = 1;

    // Field by field, the table's elements included.
    bool operator==(const SaveData&) const = default;
};
