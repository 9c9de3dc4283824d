#pragma once
// One of the between-days upgrade lists (the base upgrades, the commander upgrades). Once loaded it
// holds every preparation upgrade packaged under "Upgrades" that names it as its list.

#include "game/core/data/RuntimeSet.h"
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class UpgradeListEntityRuntimeSet final : public Tolvane::Core::RuntimeSet<PreparationUpgradeEntity*> {
public:
    // Where the game packages its upgrade assets.
    static constexpr const char* UpgradesPath = "Upgrades";

    // Empties the list without OnChange, then adds, in the registry's order, every upgrade under
    // "Upgrades" that names this list (OnChange per upgrade added).
    void OnEnable() override;
    // Initialize() of every upgrade in the list, in list order; after each level scene load.
    void InitializeItems();
};
