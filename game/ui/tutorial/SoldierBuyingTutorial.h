#pragma once
// Buying a soldier. Due until passed; once passed the soldier button may offer free soldiers.

#include "game/ui/tutorial/TutorialStep.h"

class SoldierBuyingTutorial final : public TutorialStep<&::SaveData::SoldierBuyingTutorialPassed> {};
