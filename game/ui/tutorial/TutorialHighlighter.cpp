/*
 * Moves a control between its own parent and a container, remembering in two fields what was
 * lifted and where it came from. Highlight fills both fields and Dehighlight needs both, then
 * clears them, so the two calls work as a pair. Callers reach the highlighter through a reference
 * kept per runtime, which Awake sets.
 */
#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <glm/mat4x4.hpp>

namespace {

struct SharedHighlighter {
    Engine::Ref<TutorialHighlighter> instance;
};

// Where the rectangle's pivot is drawn, in canvas units.
glm::vec2 PivotOnCanvas(const Engine::RectTransform& rect) {
    return glm::vec2{rect.LocalToCanvas() * glm::vec4{0.0f, 0.0f, 0.0f, 1.0f}};
}

}  // namespace

TutorialHighlighter* TutorialHighlighter::Instance(Engine::Runtime& runtime) {
    return runtime.Global<SharedHighlighter>().instance.Get();
}

void TutorialHighlighter::Awake() {
    UIElement::Awake();
    GetRuntime().Global<SharedHighlighter>().instance = *this;
}

bool TutorialHighlighter::Highlight(Engine::RectTransform& UIObject, bool anchorCenter) {
    if (Engine::RectTransform* lifted = lastHighlightedObject.Get()) {
        Engine::Log::Info(*this, "There is already an highlighted object. But removed");
        // Must come before the two fields are overwritten, or the earlier control's old parent
        // would be lost. It also hides the highlighter, which is why Show follows.
        Dehighlight(lifted->GetGameObject());
    }
    Show();
    // Position and scale are read before the change of parent and written back after it, so the
    // control has the same local values under the container.
    const glm::vec2 anchoredPosition = UIObject.AnchoredPosition();
    Engine::Transform& own = UIObject.GetTransform();
    const glm::vec3 localScale = own.LocalScale();
    lastHighlightedObject = UIObject;
    lastHighilghtedObjectParent = own.Parent();
    Engine::RectTransform* into = anchorCenter ? centerContainer.Get() : container.Get();
    own.SetParent(into ? &into->GetTransform() : nullptr, false);
    own.SetLocalScale(localScale);
    UIObject.SetAnchoredPosition(anchoredPosition);
    return true;
}

bool TutorialHighlighter::Dehighlight(Engine::GameObject& UIObject) {
    Engine::RectTransform* lifted = lastHighlightedObject.Get();
    if (!lifted) {
        Engine::Log::Info(*this, "There is no highlighted object.");
        return false;
    }
    if (&lifted->GetGameObject() != &UIObject) {
        Engine::Log::Info(*this, "This not the highlighted object.");
        return false;
    }
    Hide();
    // Hidden, the highlighter's canvas still places the control: its place on screen is kept by
    // moving the anchored position by what the change of parent moved the pivot.
    const glm::vec2 before = PivotOnCanvas(*lifted);
    // The pivot is measured on both sides of this call; the difference is how far the control
    // would jump on the canvas.
    lifted->GetTransform().SetParent(lastHighilghtedObjectParent.Get(), false);
    const glm::vec2 after = PivotOnCanvas(*lifted);
    glm::vec2 shift = before - after;
    // The shift is in canvas units, the anchored position in the parent's. The inverse matrix
    // converts it, and w = 0 leaves out the parent's translation: under a parent drawn at scale 2,
    // a shift of 10 becomes 5.
    if (Engine::Transform* parent = lastHighilghtedObjectParent.Get())
        if (const auto* parentRect = parent->GetGameObject().GetComponent<Engine::RectTransform>())
            shift = glm::vec2{glm::inverse(parentRect->LocalToCanvas()) * glm::vec4{shift, 0.0f, 0.0f}};
    lifted->SetAnchoredPosition(lifted->AnchoredPosition() + shift);
    lastHighlightedObject = nullptr;
    lastHighilghtedObjectParent = nullptr;
    return true;
}
