#pragma once
// An upgrade bought with money from the phase buttons while a day is fought (soldier, merge, fire
// rate, income). When the money does not suffice, buying offers a rewarded video instead, and a
// video watched to the end grants the level for free.

#include "game/economy/upgrades/UpgradeEntity.h"

class PhaseUpgradeEntity : public UpgradeEntity {
public:
    // The advertiser tag of the rewarded video offered instead of payment.
    static constexpr const char* Advertiser = "BuyUpgrade";

    // money >= Cost.
    bool Affordable() const override;
    // Affordable: pays Cost in money and gains a level. Otherwise asks for a rewarded video whose
    // completion gains a level without payment; no video, no level.
    void BuyUpgrade() override;

protected:
    // Stores `level` in the save record's `field` and under `settingsKey` in the settings store,
    // where phase levels are mirrored at once.
    void StoreLevel(int32_t SaveData::*field, const char* settingsKey, int32_t level);
};
