#pragma once
// The tower's maximum health: baseMaxHealth + L × healthIncrease of the structure that names
// this upgrade.
// Bought with tools. Cost: baseCost + L × increasePerLevel.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class TowerHealthUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().TowerHealthLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().TowerHealthLevel = level; }
};
