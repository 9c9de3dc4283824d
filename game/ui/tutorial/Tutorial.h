#pragma once
// The panel of one tutorial step, placed inside the control the player must use. When the step
// is due, CheckConditions pauses the game, shows the hint and lifts the control (with the panel)
// above the darkened layer; Pass, when the player has used the control, marks the step passed,
// hides the hint, returns the control and resumes the game. A step no longer due is not marked.

#include "game/ui/UIElement.h"
#include "game/ui/TutorialData.h"

#include "game/core/boot/GameManager.h"

#include "engine/ui/RectTransform.h"

class Tutorial final : public UIElement {
public:
    // Designer values.
    Tolvane::Core::GameManager* gameManager = nullptr;
    TutorialData* tutorialData = nullptr;
    bool anchorCenter = false;  // lift into the highlighter's centred container

    // Takes the rectangle of the object that contains the panel.
    void Awake() override;
    // When the step is due: pause, show, lift the control.
    void CheckConditions();
    // When the step is due: mark it passed, hide, return the control, resume.
    void Pass();

    Engine::RectTransform* TargetObject() const { return targetObject.Get(); }

private:
    Engine::Ref<Engine::RectTransform> targetObject;
};
