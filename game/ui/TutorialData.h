#pragma once
// One tutorial step's data: whether it should run now and whether the player has passed it,
// from the save record's flag of the step.

#include "game/core/save/SaveDataVariable.h"

#include "engine/assets/Asset.h"

class TutorialData : public Engine::Asset {
public:
    Tolvane::Core::SaveDataVariable* saveData = nullptr;

    // The step applies now and has not been passed.
    virtual bool IsItSuitableAndUnpassed() const = 0;
    virtual bool IsPassed() const = 0;
    // Marks the step passed in the save record.
    virtual void Pass() = 0;
};
