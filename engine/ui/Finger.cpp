/*
 * Plays a tap as a small state machine over several frames: Press queues the down, the next Step
 * queues the up, and the Step after that checks the EventSystem's click counter and last clicked
 * id. The tap then ends as taken or missed, or GoDown starts it over.
 */
#include "engine/ui/Finger.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
// Far from the ids a touch screen gives its fingers, so that a real touch is never taken for it.
constexpr int64_t kFingerId = 0x7f1a6e;
}  // namespace

glm::vec2 Finger::MiddleOf(const GameObject& control) {
    const auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return control.GetTransform().Position();
    const auto corners = rect->GetWorldCorners();
    return (glm::vec2{corners[0]} + glm::vec2{corners[2]}) * 0.5f;
}

bool Finger::Press(GameObject& control) {
    if (Busy() || !EventSystem::Of(runtime).IsReachable(control)) return false;
    target = control;
    // The id is kept beside the Ref because the control's own click may destroy it, and the click
    // must still be recognised.
    targetId = control.InstanceId();
    point = MiddleOf(control);
    firstPress = runtime.GetTime().UnscaledTime();
    outcome = Outcome::Pressing;
    GoDown();
    return true;
}

void Finger::GoDown() {
    Input& input = Input::Of(runtime);
    if (input.TouchSupported()) {
        input.BeginTouch(kFingerId, point);
    } else {
        input.MoveMouse(point);
        input.PressKey(KeyCode::Mouse0);
    }
    clicksBefore = EventSystem::Of(runtime).ClickCount();
    stage = Stage::GoingDown;
    stageFrame = runtime.GetTime().FrameCount();
}

void Finger::Step() {
    // What was queued in a frame is delivered at the start of the next one.
    if (stage == Stage::Up || runtime.GetTime().FrameCount() <= stageFrame) return;
    Input& input = Input::Of(runtime);
    if (stage == Stage::GoingDown) {
        if (input.TouchSupported()) input.EndTouch(kFingerId);
        else input.ReleaseKey(KeyCode::Mouse0);
        stage = Stage::GoingUp;
        stageFrame = runtime.GetTime().FrameCount();
        return;
    }
    stage = Stage::Up;
    const EventSystem& events = EventSystem::Of(runtime);
    if (events.ClickCount() > clicksBefore && events.LastClickedId() == targetId) {
        outcome = Outcome::Taken;
        return;
    }
    GameObject* control = target.Get();
    // Patience runs from the first press, not the latest: with 0.6, a miss found after 0.5 seconds
    // is tried again and one after 0.7 is not.
    const bool again = control && events.IsReachable(*control) &&
                       runtime.GetTime().UnscaledTime() - firstPress < static_cast<double>(patience);
    if (!again) {
        outcome = Outcome::Missed;
        return;
    }
    // The control may have moved since the last attempt. The outcome stays Pressing, so Busy holds
    // through retries.
    point = MiddleOf(*control);
    GoDown();
}

}  // namespace Engine
