#pragma once
// The first step: starting the first wave. Due on wave level 1 until passed.

#include "game/ui/tutorial/WaveBoundTutorialStep.h"

class StartTutorial final : public WaveBoundTutorialStep<&::SaveData::StartTutorialPassed, 1> {};
