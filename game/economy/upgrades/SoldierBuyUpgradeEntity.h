#pragma once
// Soldiers bought: each one raises the next soldier's price, and a higher soldier buying level
// multiplies it. The soldier itself is added by the tower, reached through OnUpgrade. Bought with
// money; the level is mirrored under "VRK_SoldierBuyingCount".
// Cost: S × (baseCost + L × increasePerLevel), S the level of soldierBuyingLevelUpgrade.

#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"
#include "game/economy/upgrades/PhaseUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyingLevelUpgradeEntity.h"

class SoldierBuyUpgradeEntity final : public PhaseUpgradeEntity {
public:
    SoldierBuyingLevelUpgradeEntity* soldierBuyingLevelUpgrade = nullptr;  // designer-set, required
    const Tolvane::Core::SoundEntity* sound = nullptr;  // played once on every level gain
    Tolvane::Core::SoundManager* soundManager = nullptr;

    int32_t Level() const override;
    int32_t Cost() const override;
    // One level more and OnUpgrade, then the sound, played once.
    void Upgrade() override;

protected:
    void SetLevel(int32_t level) override;
};
