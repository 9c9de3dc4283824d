#pragma once
// The boost's countdown, "59.9", in game time.

#include "game/core/TolvaneBehaviour.h"

#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class Text;
}

class FireRateBoostTimer final : public Tolvane::Core::TolvaneBehaviour {
public:
    float time = 60.0f;  // s
    Engine::Text* timeText = nullptr;
    float currentTime = 60.0f;

    // Counts currentTime from `time` down to 0 at one second a second, replacing a running countdown.
    void StartTimer();
    // Stops the countdown; the text keeps its last value.
    void CancelTimer();
    bool Running() const { return timerTween.IsActive(); }
    // One decimal with a point.
    static std::string Format(float seconds);

private:
    Engine::Tween timerTween;
};
