#pragma once
// An upgrade bought with tools from the upgrade lists between days (tower and barrier health,
// soldier level, mines, turrets, the commander's damage and molotov). Each names the list it
// belongs to; once loaded it adds itself to that list, and the list, once loaded, collects every
// upgrade that names it, so each list holds exactly its upgrades whichever asset loads first.

#include "game/economy/upgrades/UpgradeEntity.h"

#include <string>

class UpgradeListEntityRuntimeSet;

class PreparationUpgradeEntity : public UpgradeEntity {
public:
    UpgradeListEntityRuntimeSet* runtimeSet = nullptr;  // the list it belongs to; none: never shown
    std::string icon;         // the name of the icon image shown in the list
    std::string description;  // the text shown in the list

    const std::string& Icon() const { return icon; }
    const std::string& Description() const { return description; }
    UpgradeListEntityRuntimeSet* RuntimeSet() const { return runtimeSet; }

    // tools >= Cost.
    bool Affordable() const override;
    // Affordable: pays Cost in tools and gains a level. Otherwise nothing happens.
    void BuyUpgrade() override;
    // Applies the current level to a freshly loaded level scene; nothing unless an upgrade places
    // objects in the scene.
    virtual void Initialize() {}

    // Leaves the list it was last added to, then joins runtimeSet (if set).
    void AddToRuntimeSet();
    void RemoveFromRuntimeSet();
    void RemoveFromPreviousRuntimeSet();

    // Loading: joins its list. Shutdown: leaves it.
    void OnEnable() override { AddToRuntimeSet(); }
    void OnDisable() override { RemoveFromRuntimeSet(); }

private:
    UpgradeListEntityRuntimeSet* previousRuntimeSet = nullptr;
};
