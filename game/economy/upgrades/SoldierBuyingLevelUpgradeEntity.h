#pragma once
// The level of every newly bought soldier (the tower reads the save field); soldiers below it can
// be promoted to it, and it multiplies the soldier price. It starts at 1, so its first purchase
// costs exactly baseCost. Bought with tools. Cost: baseCost + (L − 1) × increasePerLevel.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class SoldierBuyingLevelUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().SoldierBuyingLevel; }
    int32_t Cost() const override { return LinearCost(int64_t{Level()} - 1); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().SoldierBuyingLevel = level; }
};
