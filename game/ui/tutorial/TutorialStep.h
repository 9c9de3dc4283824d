#pragma once
// The shape every tutorial step shares: its flag is one boolean of the save record, and the step
// is due while the flag is false and the step's own condition holds.

#include "game/ui/TutorialData.h"

#include "game/core/save/SaveData.h"

template <bool ::SaveData::*Flag>
class TutorialStep : public TutorialData {
public:
    bool IsItSuitableAndUnpassed() const override { return !IsPassed() && IsSuitable(); }
    // The flag; false without a save record.
    bool IsPassed() const override { return saveData && saveData->Value().*Flag; }
    void Pass() override {
        if (saveData) saveData->Data().*Flag = true;
    }

protected:
    // The step's own condition, apart from its flag.
    virtual bool IsSuitable() const { return saveData != nullptr; }
};
