#pragma once
// The money a killed zombie drops grows with this level (the zombie reads the save field).
// Bought with money; the level is mirrored under "VRK_IncomeLevel". Cost: baseCost + L × increasePerLevel.

#include "game/core/save/SettingsKeys.h"
#include "game/economy/upgrades/PhaseUpgradeEntity.h"

class IncomeUpgradeEntity final : public PhaseUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().IncomeLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override {
        StoreLevel(&SaveData::IncomeLevel, Tolvane::Core::SettingsKeys::IncomeLevel, level);
    }
};
