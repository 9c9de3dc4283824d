/*
 * Prices a soldier from two levels kept in the save record, and adds a sound to the base class's
 * level gain.
 */
#include "game/economy/upgrades/SoldierBuyUpgradeEntity.h"

#include "game/core/save/SettingsKeys.h"

int32_t SoldierBuyUpgradeEntity::Level() const { return saveData->Value().SoldierBuyingCount; }

int32_t SoldierBuyUpgradeEntity::Cost() const {
    const int64_t price = int64_t{baseCost} + int64_t{Level()} * int64_t{increasePerLevel};
    // Clamped only after the multiplication: baseCost 10, increase 10, 3 bought and buying level 2
    // give 2 × 40 = 80.
    return ClampCost(int64_t{soldierBuyingLevelUpgrade->Level()} * price);
}

void SoldierBuyUpgradeEntity::Upgrade() {
    PhaseUpgradeEntity::Upgrade();
    if (soundManager) soundManager->PlaySoundOneShot(sound);
}

void SoldierBuyUpgradeEntity::SetLevel(int32_t level) {
    StoreLevel(&SaveData::SoldierBuyingCount, Tolvane::Core::SettingsKeys::SoldierBuyingCount, level);
}
