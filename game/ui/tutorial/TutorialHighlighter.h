#pragma once
// Lifts one UI control above the darkened layer of a tutorial: the control moves under one of
// the highlighter's containers (drawn over the dark layer) with its local scale and anchored
// position, and goes back to its old parent, keeping its place on screen, when the step is done.
// At most one control is lifted at a time. The highlighter created last is the shared one.

#include "game/ui/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Runtime;
}

class TutorialHighlighter final : public UIElement {
public:
    // Designer values: where a lifted control goes, plain or centred.
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::RectTransform> centerContainer;

    // The highlighter created last in `runtime` (while it lives), or nullptr.
    static TutorialHighlighter* Instance(Engine::Runtime& runtime);

    // Becomes the shared instance.
    void Awake() override;

    // Lifts `UIObject` into the centred container (`anchorCenter`) or the plain one, after
    // returning a control lifted before ("There is already an highlighted object. But removed").
    // Shows the highlighter. Returns true.
    bool Highlight(Engine::RectTransform& UIObject, bool anchorCenter);
    // Returns the lifted control to its old parent and hides the highlighter. False, with a log
    // line, when nothing is lifted ("There is no highlighted object.") or `UIObject` is not the
    // lifted control ("This not the highlighted object."). Its sibling position is not restored.
    bool Dehighlight(Engine::GameObject& UIObject);

    // The control lifted now, or nullptr.
    Engine::RectTransform* LastHighlightedObject() const { return lastHighlightedObject.Get(); }

private:
    Engine::Ref<Engine::RectTransform> lastHighlightedObject;
    Engine::Ref<Engine::Transform> lastHighilghtedObjectParent;
};
