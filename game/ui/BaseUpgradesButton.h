#pragma once
// The base-upgrades button: opens the real panel once its tutorial step has been passed, else the
// tutorial's stand-in panel. Without tutorial data it opens the real panel.

#include "game/ui/TutorialData.h"
#include "game/ui/UpgradesButton.h"

#include "engine/core/Event.h"

class BaseUpgradesButton : public UpgradesButton {
public:
    // Designer values.
    const TutorialData* tutorialData = nullptr;
    Engine::Event<> openRealPanel;
    Engine::Event<> openFakePanel;

    // openRealPanel when the tutorial is passed (or there is none), otherwise openFakePanel.
    void CheckTutorial();
};
