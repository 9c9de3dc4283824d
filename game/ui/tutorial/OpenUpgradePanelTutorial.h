#pragma once
// Opening the upgrade panel between waves. Due on wave level 2 until passed.

#include "game/ui/tutorial/WaveBoundTutorialStep.h"

class OpenUpgradePanelTutorial final
    : public WaveBoundTutorialStep<&::SaveData::OpenUpgradePanelTutorialPassed, 2> {};
