#pragma once
// A player's tap in a test that stands for a player: a finger (Engine::Finger) going down on the
// middle of a control and up again a frame later, through Input and the EventSystem, on a control
// a tap reaches now. Never a call of the control's handler.
//
//   ASSERT_TRUE(TestSupport::TapStartWave(game.Runtime()));
//   EXPECT_FALSE(TestSupport::Tap(game.Runtime(), hiddenButton));

#include "content/DayFlowControls.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Finger.h"

#include "support/TestRuntime.h"

namespace TestSupport {

// The frames of a tap on `control`. False, with nothing pressed, when a tap cannot reach it now
// (hidden, covered, not interactable, only just shown), and when the control never took the click.
inline bool Tap(Engine::Runtime& runtime, Engine::GameObject& control) {
    Engine::Finger finger{runtime};
    if (!finger.Press(control)) return false;
    for (int frame = 0; finger.Busy() && frame < 600; ++frame) {
        runtime.Frame(kFrame);
        finger.Step();
    }
    return finger.LastOutcome() == Engine::Finger::Outcome::Taken;
}
inline bool Tap(Engine::Runtime& runtime, Engine::Button& button) { return Tap(runtime, button.GetGameObject()); }

// Whether a tap reaches `button` now.
inline bool Reachable(Engine::Runtime& runtime, const Engine::Button& button) {
    return Engine::EventSystem::Of(runtime).IsReachable(button.GetGameObject());
}

// Plays on until a tap reaches `button` (as a player waits for a screen to settle), then taps it;
// false when none does within `seconds`.
inline bool TapOnceShowing(Engine::Runtime& runtime, Engine::Button& button, float seconds = 2.0f) {
    return RunUntil(runtime, [&] { return Reachable(runtime, button); }, seconds) && Tap(runtime, button);
}

// Taps the level's START WAVE once it shows (the level's first frames lay it out under the
// upgrades panel; after a wave the time lapse runs first); false when it does not within `seconds`.
inline bool TapStartWave(Engine::Runtime& runtime, float seconds = 10.0f) {
    auto* controls = runtime.FindObjectOfType<Content::DayFlowControls>();
    return controls && controls->startWaveButton && TapOnceShowing(runtime, *controls->startWaveButton, seconds);
}

}  // namespace TestSupport
