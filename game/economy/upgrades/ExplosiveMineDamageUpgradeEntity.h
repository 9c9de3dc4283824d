#pragma once
// Explosive mine damage: ceil(pow(damageIncreaseRate, L) × baseDamage).
// Bought with tools. Cost: baseCost + L × increasePerLevel.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class ExplosiveMineDamageUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().ExplosiveMineDamageLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().ExplosiveMineDamageLevel = level; }
};
