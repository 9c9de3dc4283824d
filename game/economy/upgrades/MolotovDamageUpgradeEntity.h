#pragma once
// Molotov damage per second: ceil(pow(damageIncreaseRate, L) × baseDamagePerSecond).
// Bought with tools. Cost: baseCost + L × increasePerLevel.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class MolotovDamageUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().MolotovDamageLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().MolotovDamageLevel = level; }
};
