#pragma once
// The base the screens, the zone map and the tutorial panels derive from: a panel that shows and
// hides one UI canvas and keeps a tree of child panels.
//
// It stands in for the game's shared UI element base until that base is in this branch: it has
// the same fields and operations (canvas, hideOnStart, Hide, Show, Hidden, AddChild, RemoveChild),
// so the classes derived from it change their base name and nothing else. The element is visible
// exactly while its canvas component is enabled; hiding records which children were visible and
// hides them all; showing brings back exactly those, and never shows a child inside a hidden parent.
// Subclasses that override Awake, Start or OnDestroy call the base first.

#include "game/core/TolvaneBehaviour.h"

#include "engine/ui/Canvas.h"

#include <utility>
#include <vector>

class ScreenElement : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Engine::Canvas> canvas;
    bool hideOnStart = false;

    // Binds to the nearest ancestor element; "Not Active" (error) when the canvas's object is inactive.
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
    void AddChild(ScreenElement& child);
    void RemoveChild(ScreenElement& child);

    // The canvas is disabled (or there is none).
    bool Hidden() const;
    Engine::Canvas* Canvas() const { return canvas.Get(); }

protected:
    std::vector<Engine::Ref<ScreenElement>> children;
    std::vector<std::pair<Engine::Ref<ScreenElement>, bool>> childrenStatesBeforeHide;
    Engine::Ref<ScreenElement> parentUIElement;
};
