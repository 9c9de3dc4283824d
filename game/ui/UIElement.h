#pragma once
// The base of every panel, button group and screen: a component that shows and hides one UI canvas
// and keeps a tree of child elements. The element is visible exactly while its canvas component is
// enabled. Hiding records which children were visible and hides them all; showing brings back
// exactly those, and never shows a child inside a hidden parent.
//
// When created, an element binds to the nearest ancestor carrying an element (no duplicate check)
// and logs "Not Active" (error) if its canvas's object is inactive. With hideOnStart it hides
// before its first frame. Destroyed, it leaves its parent. Subclasses that override Awake, Start
// or OnDestroy call the base first.

#include "game/core/TolvaneBehaviour.h"

#include "engine/ui/Canvas.h"

#include <utility>
#include <vector>

class UIElement : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Engine::Canvas> canvas;
    bool hideOnStart = false;

    // Binds to the parent element.
    void Awake() override;
    // Hides when hideOnStart.
    void Start() override;
    // Leaves the parent.
    void OnDestroy() override;

    // Disables the canvas and hides every child, recording which were visible. Nothing if hidden.
    virtual void Hide();
    // Enables the canvas and shows the children recorded as visible. Nothing if already shown or
    // inside a hidden parent.
    virtual void Show();
    void AddChild(UIElement& child);
    void RemoveChild(UIElement& child);

    // The canvas is disabled (or there is none).
    bool Hidden() const;
    Engine::Canvas* Canvas() const { return canvas.Get(); }
    UIElement* Parent() const { return parentUIElement.Get(); }
    // Children alive now, in registration order.
    std::vector<UIElement*> Children() const;

protected:
    std::vector<Engine::Ref<UIElement>> children;
    // Whether each child was visible at the last Hide, in child order; cleared by Show.
    std::vector<std::pair<Engine::Ref<UIElement>, bool>> childrenStatesBeforeHide;
    Engine::Ref<UIElement> parentUIElement;
};
