#pragma once
// "Tap to speed up": while a level plays, every tap outside the UI raises a speed factor by
// multiplierStep for impactDuration seconds; the factor written to targetVariable follows it
// smoothly and stays within [1, multiplier]. The prompt hides on a tap and shows again after
// waitingDuration seconds without one.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/VariableReference.h"

#include "engine/tween/Tween.h"

namespace Engine {
class Animator;
}
namespace Tolvane::Core {
class GameEvent;
}
class HapticPlayer;

class TapToSpeedUp final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Animator* animator = nullptr;
    Tolvane::Core::FloatReference targetVariable;
    Tolvane::Core::GameEvent* onTappedToSpeedUp = nullptr;
    float impactDuration = 1.5f;   // s a tap's boost lasts; also the smoothing time
    float waitingDuration = 4.0f;  // s without taps before the prompt shows again
    float multiplier = 2.0f;       // highest value written to targetVariable
    float multiplierStep = 0.5f;   // boost per tap
    HapticPlayer* hapticPlayer = nullptr;
    Engine::GameObject* prompt = nullptr;  // what Show and Hide toggle; none: nothing shown
    bool isGameStarted = false;

    // Target to 1; listens to the primary pointer button.
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void OnGameStarted();
    void OnGameEnded();
    void Tap();
    void SpeedUp();
    void CancelSpeedUp();
    void StartCountdown();
    void CancelCountdown();
    void Show();
    void Hide();
    void Animate();

    float DesiredValue() const { return desiredValue; }
    bool CountingDown() const { return countdownTween.IsActive(); }

private:
    void TapCheck();

    Engine::Tween speedUpTween;
    Engine::Tween countdownTween;
    float desiredValue = 1.0f;
    bool listening = false;
};
