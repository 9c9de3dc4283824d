#pragma once
// A tutorial step that is due only on one wave level of the campaign (the first or the second).

#include "game/ui/tutorial/TutorialStep.h"

#include "game/progression/ZoneManager.h"

#include <cstdint>

template <bool ::SaveData::*Flag, int32_t Wave>
class WaveBoundTutorialStep : public TutorialStep<Flag> {
public:
    ZoneManager* zoneManager = nullptr;

protected:
    bool IsSuitable() const override {
        return TutorialStep<Flag>::IsSuitable() && zoneManager && zoneManager->WaveLevel() == Wave;
    }
};
