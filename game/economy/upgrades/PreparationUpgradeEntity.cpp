/*
 * Buys levels with tools and keeps list membership in step with runtimeSet, using
 * previousRuntimeSet to find the list to leave.
 */
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/core/stats/PlayLedger.h"

#include "engine/core/Runtime.h"

bool PreparationUpgradeEntity::Affordable() const { return saveData->CanAffordTools(Cost()); }

void PreparationUpgradeEntity::BuyUpgrade() {
    if (!Affordable()) return;
    // One price serves payment and ledger, read before Upgrade() can change it.
    const int32_t cost = Cost();
    saveData->SpendTools(cost);
    Tolvane::Core::PlayLedger::Of(GetRuntime()).Spent(Tolvane::Core::PlayLedger::Currency::Tools, UpgradeName(), cost);
    Upgrade();
}

void PreparationUpgradeEntity::AddToRuntimeSet() {
    // Comes before the null check, so an upgrade whose runtimeSet was cleared still leaves its old
    // list.
    RemoveFromPreviousRuntimeSet();
    if (!runtimeSet) return;
    runtimeSet->Add(this);
    previousRuntimeSet = runtimeSet;
}

void PreparationUpgradeEntity::RemoveFromRuntimeSet() {
    if (runtimeSet) runtimeSet->Remove(this);
}

void PreparationUpgradeEntity::RemoveFromPreviousRuntimeSet() {
    if (previousRuntimeSet) previousRuntimeSet->Remove(this);
}
