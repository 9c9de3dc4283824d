#pragma once
// Turret gun damage and reported DPS grow by pow(damageIncreaseRate, L).
// Bought with tools. Cost: baseCost + L × increasePerLevel.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class TurretDamageUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().TurretDamageLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().TurretDamageLevel = level; }
};
