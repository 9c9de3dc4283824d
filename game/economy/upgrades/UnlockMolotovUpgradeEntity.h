#pragma once
// Unlocks the commander's molotov (the skill button shows once it is unlocked). The level is the
// save record's flag read as 0 or 1; any level above 0 sets it. Bought with tools, always for
// baseCost.

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class UnlockMolotovUpgradeEntity final : public PreparationUpgradeEntity {
public:
    int32_t Level() const override { return saveData->Value().MolotovUnlocked ? 1 : 0; }
    int32_t Cost() const override { return ClampCost(baseCost); }

protected:
    void SetLevel(int32_t level) override { saveData->Data().MolotovUnlocked = level > 0; }
};
