#pragma once
// Closing the base-upgrades panel. Due until passed; until then that panel opens in its
// tutorial version.

#include "game/ui/tutorial/TutorialStep.h"

class CloseBaseUpgradesPanelTutorial final
    : public TutorialStep<&::SaveData::CloseBaseUpgradesPanelTutorialPassed> {};
