#pragma once
// Merges bought: each one raises the next merge's price. The merge itself is the tower's,
// reached through OnUpgrade.
// Bought with money; the level is mirrored under "VRK_MergeCount". Cost: baseCost + L × increasePerLevel.

#include "game/core/save/SettingsKeys.h"
#include "game/economy/upgrades/PhaseUpgradeEntity.h"

class MergeUpgradeEntity final : public PhaseUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().MergeCount; }
    int32_t Cost() const override { return LinearCost(Level()); }

protected:
    void SetLevel(int32_t level) override {
        StoreLevel(&SaveData::MergeCount, Tolvane::Core::SettingsKeys::MergeCount, level);
    }
};
