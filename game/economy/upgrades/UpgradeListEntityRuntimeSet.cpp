#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"

#include "engine/core/Runtime.h"

void UpgradeListEntityRuntimeSet::OnEnable() {
    Items.clear();
    for (PreparationUpgradeEntity* upgrade : GetRuntime().Assets().FindAll<PreparationUpgradeEntity>(UpgradesPath))
        if (upgrade->RuntimeSet() == this) Add(upgrade);
}

void UpgradeListEntityRuntimeSet::InitializeItems() {
    // Over a copy: an upgrade's Initialize may activate objects whose code touches the list.
    const std::vector<PreparationUpgradeEntity*> items = Items;
    for (PreparationUpgradeEntity* upgrade : items) upgrade->Initialize();
}
