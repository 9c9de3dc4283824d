/*
 * Splits the boost in two: taps move desiredValue in steps, and Update draws targetVariable
 * towards it frame by frame. One delayed call drops desiredValue back to 1, another brings the
 * prompt back, and each tap restarts both. Taps count only between OnGameStarted and OnGameEnded.
 */
#include "game/ui/hud/TapToSpeedUp.h"

#include "game/core/data/GameEvent.h"
#include "game/core/input/InputManager.h"
#include "game/core/sound/HapticPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace {
constexpr int kTapKey = 1;
}

void TapToSpeedUp::Start() {
    targetVariable.SetValue(1.0f);
    if (!Tolvane::Core::InputManager::Listener(GetRuntime())) {
        Engine::Log::Error(*this, "TapToSpeedUp: no input listener");
        return;
    }
    Tolvane::Core::InputManager::GetKeyDownEvent(GetRuntime(), Engine::KeyCode::Mouse0)
        .Add(*this, kTapKey, [this] { TapCheck(); });
    listening = true;
}

void TapToSpeedUp::OnDestroy() {
    // Start returns before subscribing when there is no input listener, so there may be nothing to
    // remove.
    if (listening) Tolvane::Core::InputManager::GetKeyDownEvent(GetRuntime(), Engine::KeyCode::Mouse0).Remove(*this, kTapKey);
}

void TapToSpeedUp::TapCheck() {
    if (!isGameStarted) return;
    const Engine::EventSystem& events = Engine::EventSystem::Of(GetRuntime());
    // Only a pointer over the UI together with a selected object blocks the tap; either one alone
    // lets it through.
    if (!events.IsPointerOverGameObject() || !events.CurrentSelectedGameObject()) Tap();
}

void TapToSpeedUp::Tap() {
    if (onTappedToSpeedUp) onTappedToSpeedUp->Raise();
    if (hapticPlayer) hapticPlayer->PlayLightHaptic();
    Hide();
    SpeedUp();
    StartCountdown();
}

void TapToSpeedUp::SpeedUp() {
    // Restarts the boost's time, so quick taps add up and are all dropped together, impactDuration
    // after the last one.
    speedUpTween.Kill();
    // The ceiling is twice the highest written value: with multiplier 2 and step 0.5, taps climb
    // 1.5, 2, 2.5 up to 4. The surplus makes Update approach its limit faster.
    desiredValue = std::clamp(desiredValue + multiplierStep, 1.0f, 2.0f * multiplier);
    Engine::Ref<TapToSpeedUp> self = this;
    speedUpTween = Engine::TweenSystem::Of(GetRuntime())
                       .DelayedCall(impactDuration, [self] {
                           if (self) self->desiredValue = 1.0f;
                       })
                       .SetTarget(*this);
}

void TapToSpeedUp::StartCountdown() {
    countdownTween.Kill();
    Engine::Ref<TapToSpeedUp> self = this;
    countdownTween = Engine::TweenSystem::Of(GetRuntime())
                         .DelayedCall(waitingDuration, [self] {
                             if (self) self->Show();
                         }, true)
                         .SetTarget(*this);
}

void TapToSpeedUp::CancelSpeedUp() { speedUpTween.Kill(); }
void TapToSpeedUp::CancelCountdown() { countdownTween.Kill(); }

void TapToSpeedUp::Update() {
    const float value = targetVariable.Value();
    if (desiredValue == value) return;
    // The share of the remaining gap closed this frame: 0.03 s of 1.5 s is 0.02, so from 1 towards
    // 4 the value becomes 1.06. The clamp keeps a long frame from overshooting.
    const float step = std::clamp(GetRuntime().GetTime().DeltaTime() / impactDuration, 0.0f, 1.0f);
    targetVariable.SetValue(std::clamp(value + (desiredValue - value) * step, 1.0f, multiplier));
}

void TapToSpeedUp::Show() {
    if (prompt) prompt->SetActive(true);
    Animate();
}

void TapToSpeedUp::Hide() {
    if (prompt) prompt->SetActive(false);
}

void TapToSpeedUp::Animate() {
    if (animator) animator->SetTrigger("Bounce");
}

void TapToSpeedUp::OnGameStarted() {
    Log("OnGameStarted");
    isGameStarted = true;
    StartCountdown();
}

void TapToSpeedUp::OnGameEnded() {
    isGameStarted = false;
    // Stops the prompt from showing after the end. The speed-up's own call is left running, so
    // desiredValue can still fall back to 1.
    countdownTween.Kill();
    Hide();
}
