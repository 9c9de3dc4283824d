#pragma once
// The row of phase buttons: it shows only while a wave is being fought (wave state STARTED), and
// logs every request ("PhaseButton <state>").

#include "game/enemies/WaveStateVariable.h"
#include "game/ui/UIElement.h"

class PhaseButtonGroup : public UIElement {
public:
    WaveStateVariable* waveState = nullptr;  // designer-set

    // Logs "PhaseButton NONE|STARTED|CLEARED", then shows only when STARTED.
    void Show() override;

    static const char* ToString(WaveController::WaveState state);
};
