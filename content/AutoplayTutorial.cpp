/*
 * Asks the tutorial highlighter which control it lifted and hands back the button on it.
 */
#include "content/AutoplayTutorial.h"

#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Content {

Engine::Button* TutorialControl(Engine::Runtime& runtime) {
    TutorialHighlighter* highlighter = TutorialHighlighter::Instance(runtime);
    // Checked first, since the last highlighted object alone does not tell whether a step is
    // showing.
    if (!highlighter || highlighter->Hidden()) return nullptr;
    Engine::RectTransform* lifted = highlighter->LastHighlightedObject();
    return lifted ? lifted->GetGameObject().GetComponent<Engine::Button>() : nullptr;
}

}  // namespace Content
