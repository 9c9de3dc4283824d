/*
 * Fills a list view with one row per upgrade of a shared list asset. A change of the asset and the
 * first Start both lead to Rebuild, which throws the old rows away and builds new ones. UpdateRows
 * instead refreshes the existing rows in place, so a price change alone does not reorder them.
 */
#include "game/ui/UIUpgradeListView.h"

#include "game/ui/UpgradeItem.h"

#include "engine/core/Log.h"

#include <algorithm>

void UIUpgradeListView::Awake() {
    UIElement::Awake();
    if (upgradeEntitySet) upgradeEntitySet->OnChange.Add(*this, &UIUpgradeListView::RebuildSorted);
}

void UIUpgradeListView::Start() {
    UIElement::Start();
    Rebuild(true);
}

std::vector<PreparationUpgradeEntity*> UIUpgradeListView::SortedForDisplay(
    std::vector<PreparationUpgradeEntity*> upgrades) {
    // The sort has to be stable for upgrades with equal keys to keep the order of the asset.
    std::stable_sort(upgrades.begin(), upgrades.end(), [](const PreparationUpgradeEntity* a,
                                                          const PreparationUpgradeEntity* b) {
        const bool lockedA = a->Locked(), lockedB = b->Locked();
        // An open upgrade costing 300 comes before a locked one costing 10, since the price is
        // compared only when both flags match.
        if (lockedA != lockedB) return !lockedA;
        const bool maxedA = a->MaxedOut(), maxedB = b->MaxedOut();
        if (maxedA != maxedB) return !maxedA;
        return a->Cost() < b->Cost();
    });
    return upgrades;
}

void UIUpgradeListView::Rebuild(bool sort) {
    UIListView* list = listView.Get();
    if (!list || !upgradeEntitySet) {
        Engine::Log::Error(*this, "No list view or upgrade list to show!");
        return;
    }
    list->Clear();
    // Sorting works on this copy, so the order in the shared asset stays as it was.
    std::vector<PreparationUpgradeEntity*> upgrades = upgradeEntitySet->Items;
    if (sort) upgrades = SortedForDisplay(std::move(upgrades));
    if (!upgradeItemTemplate) return;
    for (PreparationUpgradeEntity* upgrade : upgrades)
        if (UpgradeItem* row = list->AddItem<UpgradeItem>(*upgradeItemTemplate)) row->Set(*upgrade);
}

void UIUpgradeListView::UpdateRows() {
    UIListView* list = listView.Get();
    if (!list) return;
    for (Engine::RectTransform* rect : list->Items())
        if (auto* row = rect->GetGameObject().GetComponent<UpgradeItem>()) row->UpdateElement();
}

void UIUpgradeListView::Clear() {
    if (UIListView* list = listView.Get()) list->Clear();
}
