#pragma once
// How many explosive mines are active in the level scene (see CountUpgradeEntity for how they are found and
// activated). Bought with tools. Cost: baseCost + L × increasePerLevel.

#include "game/economy/upgrades/CountUpgradeEntity.h"

class ExplosiveMineCountUpgradeEntity final : public CountUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().ExplosiveMineCount; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().ExplosiveMineCount = level; }
};
