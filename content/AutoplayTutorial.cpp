/*
 * Presses the control that the tutorial highlighter lifted last, and returns false at the first
 * check that shows there is nothing to press.
 */
#include "content/AutoplayTutorial.h"

#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Content {

bool PressTutorialControl(Engine::Runtime& runtime, const std::function<void(const std::string&)>& print) {
    TutorialHighlighter* highlighter = TutorialHighlighter::Instance(runtime);
    if (!highlighter || highlighter->Hidden()) return false;
    Engine::RectTransform* lifted = highlighter->LastHighlightedObject();
    if (!lifted) return false;
    Engine::Button* button = lifted->GetGameObject().GetComponent<Engine::Button>();
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    // Printed before the press, so the name is read before anything the press sets off can change
    // the object.
    if (print) print("  follows the tutorial: presses " + lifted->GetGameObject().Name());
    button->Press();
    return true;
}

}  // namespace Content
