/*
 * Stacks rectangles by running a single offset down the list and then fits its own height to the
 * result. Adding and removing items both end in RearrangeItems, which also drops items destroyed
 * elsewhere. A height changed from outside takes effect only at the next RearrangeItems.
 */
#include "game/ui/UIListView.h"

#include <algorithm>

void UIListView::Start() { RearrangeItems(); }

void UIListView::AddItem(Engine::RectTransform& item) {
    item.GetTransform().SetParent(&transform(), false);
    items.emplace_back(item);
    RearrangeItems();
}

void UIListView::RemoveItem(Engine::RectTransform& item) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& listed) { return listed == &item; });
    if (it == items.end()) return;
    // Unlisted by hand, since the object lives on until the end of the frame and the layout below
    // would still count its height.
    items.erase(it);
    GetRuntime().Destroy(item.GetGameObject());
    RearrangeItems();
}

void UIListView::RemoveItem(Engine::GameObject& item) {
    if (auto* rect = item.GetComponent<Engine::RectTransform>()) RemoveItem(*rect);
}

void UIListView::Clear() {
    for (size_t i = items.size(); i-- > 0;) {
        if (Engine::RectTransform* item = items[i].Get()) {
            RemoveItem(*item);
        } else {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void UIListView::RearrangeItems() {
    // Dead references go first, because the loop dereferences each entry without a check.
    std::erase_if(items, [](const auto& item) { return !item.Alive(); });
    float y = 0.0f;
    for (const auto& listed : items) {
        Engine::RectTransform& item = *listed;
        // With padding 20 and heights 100 and 50, the items land at 0 and -120, and the list
        // becomes 190 high.
        item.SetAnchoredPosition({item.AnchoredPosition().x, -y});
        y += item.Size().y + padding;
    }
    if (auto* own = GetComponent<Engine::RectTransform>()) own->SetSizeWithCurrentAnchors(1, y);
}

void UIListView::GoToUp() {
    if (auto* own = GetComponent<Engine::RectTransform>()) own->SetAnchoredPosition({own->AnchoredPosition().x, 0.0f});
}

std::vector<Engine::RectTransform*> UIListView::Items() const {
    std::vector<Engine::RectTransform*> alive;
    for (const auto& item : items)
        if (Engine::RectTransform* rect = item.Get()) alive.push_back(rect);
    return alive;
}
