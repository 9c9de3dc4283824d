/*
 * Buys levels with tools and keeps the upgrade in the list it names, remembering the last list
 * joined so that it can still be left after runtimeSet changes.
 */
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"

bool PreparationUpgradeEntity::Affordable() const { return saveData->CanAffordTools(Cost()); }

void PreparationUpgradeEntity::BuyUpgrade() {
    if (!Affordable()) return;
    saveData->SpendTools(Cost());
    Upgrade();
}

void PreparationUpgradeEntity::AddToRuntimeSet() {
    // Leaving first makes a repeated call re-add the upgrade instead of adding it a second time.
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
