#pragma once
// A between-days upgrade list: one row per upgrade of its list asset, rebuilt (sorted) whenever
// the list asset changes and once before the first frame. Sorted means: not Locked before Locked,
// then not MaxedOut before MaxedOut, then cheaper first; equal keys keep the list's order. Every
// upgrade gets a row, unmet prerequisites included.

#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/ui/UIElement.h"
#include "game/ui/UIListView.h"

#include "engine/core/ObjectTemplate.h"

#include <vector>

class UIUpgradeListView : public UIElement {
public:
    // Designer values.
    const Engine::ObjectTemplate* upgradeItemTemplate = nullptr;  // one UpgradeItem row
    UpgradeListEntityRuntimeSet* upgradeEntitySet = nullptr;
    Engine::Ref<UIListView> listView;

    // Binds to the parent element and rebuilds (sorted) on every change of the list asset.
    void Awake() override;
    // The element's start, then Rebuild(true).
    void Start() override;

    void RebuildSorted() { Rebuild(true); }
    void RebuildUnsorted() { Rebuild(false); }
    // Empties the list view, then adds a row per upgrade, sorted or in the list's order.
    void Rebuild(bool sort);
    void Clear();
    // Refreshes every row where it stands (the order is kept, so nothing moves under the player's
    // finger): what a purchase or a change of the tools did to the other rows shows at once.
    void UpdateRows();

    // The order the rows take when sorted.
    static std::vector<PreparationUpgradeEntity*> SortedForDisplay(std::vector<PreparationUpgradeEntity*> upgrades);
};
