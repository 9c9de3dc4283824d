#pragma once
// The shared state of the level's waves; NONE whenever the asset is loaded.

#include "game/core/data/Variable.h"
#include "game/enemies/WaveController.h"

class WaveStateVariable final : public Tolvane::Core::Variable<WaveController::WaveState> {
public:
    void OnEnable() override { SetValue(WaveController::WaveState::NONE); }
};
