/*
 * Keeps a game object's own state and component list, and hands the effects on activity and
 * lifecycle to the Runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

#include <stdexcept>

namespace Engine {

GameObject::GameObject() = default;

GameObject::~GameObject() {
    // Components go before the object, last added first, the Transform last.
    while (!components.empty()) components.pop_back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    if (!constructing) GetRuntime().RefreshActivity(*this);
}

void GameObject::Renamed() {
    if (HasRuntime()) GetRuntime().HierarchyChanged();
}

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) throw std::out_of_range("a layer is between 0 and 31");
    layer = value;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Runtime& runtime = GetRuntime();
    // Stays valid after the move below, because the component itself does not move on the heap.
    Component& added = *component;
    added.BindRuntime(runtime);
    added.SetName(Name());
    // Must be set before WakeAndEnable, since the component's own calls reach the object through
    // this pointer.
    added.gameObject = this;
    components.push_back(std::move(component));
    runtime.Register(added);
    if (!constructing && activeInHierarchy) runtime.WakeAndEnable(added);
}

}  // namespace Engine
