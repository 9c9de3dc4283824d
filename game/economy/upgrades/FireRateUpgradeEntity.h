#pragma once
// The fire rate of every soldier: at level L = limit soldiers fire four times as often as at
// level 0, so the asset's limit must be positive.
// Bought with money; the level is mirrored under "VRK_FireRateLevel". Cost: baseCost + L × increasePerLevel.

#include "game/core/save/SettingsKeys.h"
#include "game/economy/upgrades/PhaseUpgradeEntity.h"

class FireRateUpgradeEntity final : public PhaseUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().FireRateLevel; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override {
        StoreLevel(&SaveData::FireRateLevel, Tolvane::Core::SettingsKeys::FireRateLevel, level);
    }
};
