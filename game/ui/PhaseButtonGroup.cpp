/*
 * Shows the group only when asked during a started wave, and logs the state on each request.
 */
#include "game/ui/PhaseButtonGroup.h"

#include <string>

const char* PhaseButtonGroup::ToString(WaveController::WaveState state) {
    switch (state) {
        case WaveController::WaveState::NONE: return "NONE";
        case WaveController::WaveState::STARTED: return "STARTED";
        case WaveController::WaveState::CLEARED: return "CLEARED";
    }
    // Reached only by a value outside the named states, which is then logged as "NONE".
    return "NONE";
}

void PhaseButtonGroup::Show() {
    const WaveController::WaveState state = waveState ? waveState->Value() : WaveController::WaveState::NONE;
    Log(std::string("PhaseButton ") + ToString(state));
    // Other states leave the group as it is; they do not hide it. A missing waveState counts as
    // NONE, so it does not show the group either.
    if (state == WaveController::WaveState::STARTED) UIElement::Show();
}
