/*
 * Runs one step's hint from due to passed: Awake finds the control, CheckConditions pauses and
 * lifts it, Pass undoes both. Both calls ask tutorialData first, so the step's own state decides
 * whether anything happens.
 */
#include "game/ui/tutorial/Tutorial.h"

#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

void Tutorial::Awake() {
    UIElement::Awake();
    if (Engine::Transform* parent = transform().Parent())
        targetObject = parent->GetGameObject().GetComponent<Engine::RectTransform>();
}

void Tutorial::CheckConditions() {
    if (!tutorialData || !tutorialData->IsItSuitableAndUnpassed()) return;
    if (gameManager) gameManager->PauseGame();
    Show();
    TutorialHighlighter* highlighter = TutorialHighlighter::Instance(GetRuntime());
    Engine::RectTransform* target = targetObject.Get();
    if (!highlighter || !target) {
        Engine::Log::Error(*this, "No highlighter or no control to highlight.");
        return;
    }
    highlighter->Highlight(*target, anchorCenter);
}

void Tutorial::Pass() {
    // Asked before the step is marked: afterwards it is no longer due, and a repeated call ends
    // here without another resume.
    if (!tutorialData || !tutorialData->IsItSuitableAndUnpassed()) return;
    tutorialData->Pass();
    Hide();
    // Dehighlight compares the object, so a control lifted by another step stays lifted.
    if (TutorialHighlighter* highlighter = TutorialHighlighter::Instance(GetRuntime()))
        if (Engine::RectTransform* target = targetObject.Get()) highlighter->Dehighlight(target->GetGameObject());
    if (gameManager) gameManager->ResumeGame();
}
