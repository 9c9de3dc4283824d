/*
 * Runs the countdown as one linear tween that writes currentTime and the text together. Both calls
 * kill the old tween first, so one countdown drives them at a time.
 */
#include "game/ui/hud/FireRateBoostTimer.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

std::string FireRateBoostTimer::Format(float seconds) { return fmt::format("{:.1f}", seconds); }

void FireRateBoostTimer::StartTimer() {
    timerTween.Kill();
    // Refilled first because the tween starts from what its getter returns: a restart at 20 would
    // otherwise take 60 s to count down from 20.
    currentTime = time;
    Engine::Ref<FireRateBoostTimer> self = this;
    timerTween = Engine::TweenSystem::Of(GetRuntime())
                     .To([self] { return self->currentTime; },
                         [self](float v) {
                             self->currentTime = v;
                             if (self->timeText) self->timeText->SetText(Format(v));
                         },
                         0.0f, time)
                     // A countdown shows the time left: it must not ease in or out.
                     .SetEase(Engine::Ease::Linear)
                     .SetTarget(*this);
}

void FireRateBoostTimer::CancelTimer() {
    timerTween.Kill();
    timerTween = {};
}
