/*
 * Links each panel to its nearest ancestor panel at Awake, then passes Hide and Show down that
 * tree. A panel's visibility is its canvas's enabled flag; the record made by Hide is what the
 * next Show restores.
 */
#include "game/ui/screens/ScreenElement.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

void ScreenElement::Awake() {
    for (Engine::Transform* at = transform().Parent(); at; at = at->Parent()) {
        if (auto* parent = at->GetGameObject().GetComponent<ScreenElement>()) {
            parentUIElement = parent;
            parent->AddChild(*this);
            break;
        }
    }
    if (Engine::Canvas* own = canvas.Get(); own && !own->GetGameObject().ActiveSelf())
        Engine::Log::Error(*this, "Not Active");
}

void ScreenElement::Start() {
    if (hideOnStart) Hide();
}

void ScreenElement::OnDestroy() {
    if (ScreenElement* parent = parentUIElement.Get()) parent->RemoveChild(*this);
    parentUIElement = nullptr;
}

bool ScreenElement::Hidden() const {
    const Engine::Canvas* own = canvas.Get();
    // Without a canvas the element counts as hidden, so both Hide and Show do nothing.
    return !own || !own->Enabled();
}

void ScreenElement::Hide() {
    // A second Hide would find all children hidden and overwrite the record with that.
    if (Hidden()) return;
    canvas->SetEnabled(false);
    childrenStatesBeforeHide.clear();
    for (const auto& child : children) {
        ScreenElement* element = child.Get();
        if (!element) continue;
        // Read before the child is hidden, or each entry would be false.
        childrenStatesBeforeHide.emplace_back(child, !element->Hidden());
        element->Hide();
    }
}

void ScreenElement::Show() {
    if (!Hidden()) return;
    if (const ScreenElement* parent = parentUIElement.Get(); parent && parent->Hidden()) return;
    Engine::Canvas* own = canvas.Get();
    if (!own) return;
    // Must come before the children, whose Show refuses while their parent is hidden.
    own->SetEnabled(true);
    const auto states = childrenStatesBeforeHide;  // a child's listeners may change the list
    for (const auto& [child, visible] : states)
        if (visible)
            if (ScreenElement* element = child.Get()) element->Show();
    childrenStatesBeforeHide.clear();
}

void ScreenElement::AddChild(ScreenElement& child) { children.emplace_back(child); }

void ScreenElement::RemoveChild(ScreenElement& child) {
    std::erase_if(children, [&](const Engine::Ref<ScreenElement>& c) { return c == &child; });
    // The record goes too, so a removed child is not shown again later.
    std::erase_if(childrenStatesBeforeHide, [&](const auto& entry) { return entry.first == &child; });
}
