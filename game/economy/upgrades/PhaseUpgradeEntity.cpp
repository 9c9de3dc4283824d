/*
 * Money purchases finish inside the call while video purchases finish in a callback, and both end
 * in Upgrade().
 */
#include "game/economy/upgrades/PhaseUpgradeEntity.h"

#include "game/ads/ADControlDef.h"
#include "game/core/stats/PlayLedger.h"

#include "engine/core/Runtime.h"

bool PhaseUpgradeEntity::Affordable() const { return saveData->CanAffordMoney(Cost()); }

void PhaseUpgradeEntity::BuyUpgrade() {
    if (Affordable()) {
        // Read before Upgrade() raises the level: at a price of 10 + 10 × L, level 2 pays 30, not
        // 40.
        const int32_t cost = Cost();
        saveData->SpendMoney(cost);
        Tolvane::Core::PlayLedger::Of(GetRuntime()).Spent(Tolvane::Core::PlayLedger::Currency::Money, UpgradeName(), cost);
        Upgrade();
        return;
    }
    // The callback may outlive this upgrade, so it checks the reference before use.
    const Engine::Ref<PhaseUpgradeEntity> self{*this};
    ADControlDef::ShowRewardedVideo(
        GetRuntime(),
        [self](bool, const std::string&) {
            if (PhaseUpgradeEntity* upgrade = self.Get()) upgrade->Upgrade();
        },
        nullptr, Advertiser);
}

void PhaseUpgradeEntity::StoreLevel(int32_t SaveData::*field, const char* settingsKey, int32_t level) {
    saveData->Data().*field = level;
    GetRuntime().Settings().SetInt(settingsKey, level);
}
