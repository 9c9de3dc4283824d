#pragma once
// A vertical list of UI rectangles, top to bottom: each item's anchored y is minus the heights
// and paddings above it, and the list's own height becomes the sum of every item's height plus
// one padding per item (the last padding included). The layout runs before the first frame and
// after every change made through the list.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <vector>

class UIListView : public Tolvane::Core::TolvaneBehaviour {
public:
    float padding = 20.0f;  // canvas units after each item

    // RearrangeItems.
    void Start() override;

    // Moves `item` under the list as its last child, appends it and lays out.
    void AddItem(Engine::RectTransform& item);
    // Builds `itemTemplate` under the list, appends its rectangle, lays out, and returns the new
    // row's component of type T (nullptr if it has none; a row without a rectangle is not listed).
    template <class T>
    T* AddItem(const Engine::ObjectTemplate& itemTemplate) {
        Engine::GameObject& row = GetRuntime().Instantiate(itemTemplate, &transform());
        if (auto* rect = row.GetComponent<Engine::RectTransform>()) {
            items.emplace_back(*rect);
            RearrangeItems();
        }
        return row.GetComponent<T>();
    }
    // Unlists `item`, destroys its object (at the end of the frame) and lays out; an item not in
    // the list is ignored.
    void RemoveItem(Engine::RectTransform& item);
    void RemoveItem(Engine::GameObject& item);
    // Removes every item, from the last to the first.
    void Clear();
    void RearrangeItems();
    // Scrolls to the top: anchored y 0.
    void GoToUp();

    // The items alive, top to bottom.
    std::vector<Engine::RectTransform*> Items() const;

private:
    std::vector<Engine::Ref<Engine::RectTransform>> items;
};
