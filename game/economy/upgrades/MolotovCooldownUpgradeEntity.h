#pragma once
// The commander's molotov cooldown: baseSkillCooldown − skillCooldownReductionPerLevel × L.
// Bought with tools. Cost: baseCost + L × increasePerLevel.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class MolotovCooldownUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().MolotovCooldownLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().MolotovCooldownLevel = level; }
};
