#pragma once
// How long a frost mine slows: baseDuration + durationIncrease × L seconds.
// Bought with tools. Cost: baseCost + L × increasePerLevel.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class FrostMineDurationUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().FrostMineDurationLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().FrostMineDurationLevel = level; }
};
