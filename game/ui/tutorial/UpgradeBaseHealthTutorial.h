#pragma once
// Upgrading the base's health in the base-upgrades panel. Due until passed.

#include "game/ui/tutorial/TutorialStep.h"

class UpgradeBaseHealthTutorial final : public TutorialStep<&::SaveData::UpgradeBaseHealthTutorialPassed> {};
