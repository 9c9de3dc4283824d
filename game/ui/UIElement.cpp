/*
 * Keeps a tree of elements whose visibility is read from their canvases, not from a separate flag.
 * Each element registers with its nearest ancestor element in Awake, and Hide and Show then walk
 * the tree downwards through the virtual methods of the children. The record taken by Hide is what
 * the next Show works from.
 */
#include "game/ui/UIElement.h"

#include "engine/core/Log.h"

#include <algorithm>

void UIElement::Awake() {
    for (Engine::Transform* at = transform().Parent(); at; at = at->Parent()) {
        if (auto* parent = at->GetGameObject().GetComponent<UIElement>()) {
            parentUIElement = parent;
            parent->AddChild(*this);
            break;
        }
    }
    if (Engine::Canvas* own = canvas.Get(); own && !own->GetGameObject().ActiveSelf())
        Engine::Log::Error(*this, "Not Active");
}

void UIElement::Start() {
    if (hideOnStart) Hide();
}

void UIElement::OnDestroy() {
    if (UIElement* parent = parentUIElement.Get()) parent->RemoveChild(*this);
    parentUIElement = nullptr;
}

bool UIElement::Hidden() const {
    const Engine::Canvas* own = canvas.Get();
    return !own || !own->Enabled();
}

void UIElement::Hide() {
    // A second pass would find the children already hidden and record them all as not visible, so
    // the next Show would bring none of them back.
    if (Hidden()) return;
    canvas->SetEnabled(false);
    childrenStatesBeforeHide.clear();
    for (const auto& child : children) {
        UIElement* element = child.Get();
        if (!element) continue;
        // Must be read before the child's own Hide below. A child that was already hidden is
        // recorded as false and keeps its own earlier record.
        childrenStatesBeforeHide.emplace_back(child, !element->Hidden());
        element->Hide();
    }
}

void UIElement::Show() {
    if (!Hidden()) return;
    // A call refused here is not remembered: the parent's later Show goes by the parent's record
    // alone.
    if (const UIElement* parent = parentUIElement.Get(); parent && parent->Hidden()) return;
    if (Engine::Canvas* own = canvas.Get()) {
        // The canvas comes first, because each child's Show returns early while its parent is
        // hidden.
        own->SetEnabled(true);
    } else {
        return;
    }
    // A copy: a child's Show may not change this list, but its listeners might.
    const auto states = childrenStatesBeforeHide;
    for (const auto& [child, visible] : states)
        if (visible)
            if (UIElement* element = child.Get()) element->Show();
    childrenStatesBeforeHide.clear();
}

void UIElement::AddChild(UIElement& child) { children.emplace_back(child); }

void UIElement::RemoveChild(UIElement& child) {
    std::erase_if(children, [&](const Engine::Ref<UIElement>& c) { return c == &child; });
    std::erase_if(childrenStatesBeforeHide, [&](const auto& entry) { return entry.first == &child; });
}

std::vector<UIElement*> UIElement::Children() const {
    std::vector<UIElement*> alive;
    for (const auto& child : children)
        if (UIElement* element = child.Get()) alive.push_back(element);
    return alive;
}
