#pragma once
// A shared list of the live objects of one kind, in order of addition.

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"

#include <algorithm>
#include <vector>

namespace Tolvane::Core {

template <class T>
class RuntimeSet : public Engine::Asset {
public:
    // Members in order of addition; other code walks it directly.
    std::vector<T> Items;
    // Raised after every addition or removal that changed Items.
    Engine::Event<> OnChange;

    // Appends `item` unless it is already a member.
    virtual void Add(T item) {
        if (std::find(Items.begin(), Items.end(), item) != Items.end()) return;
        Items.push_back(std::move(item));
        OnChange.Raise();
    }
    // Removes the first occurrence of `item`, if any.
    virtual void Remove(const T& item) {
        const auto it = std::find(Items.begin(), Items.end(), item);
        if (it == Items.end()) return;
        Items.erase(it);
        OnChange.Raise();
    }
};

}  // namespace Tolvane::Core
