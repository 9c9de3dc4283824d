#pragma once
// A tap as a player's finger makes it, for code that may act only as a player can (the built-in
// player, tests that stand for one). On a control a tap reaches now (EventSystem::IsReachable) the
// pointer goes down at the control's middle and up again a frame later, through Input: a touch on
// a touch screen, else the mouse's primary button. The EventSystem then delivers the click by its
// own rules; the finger never calls a handler.
//
// A tap spans frames. Press starts it; Step, once a frame after the frame's input was delivered
// (any time in Update, or between two frames), lifts the finger and, once it is up, tells whether
// the control took the click. A press the EventSystem turns away while the control stays reachable
// (a control that only just appeared takes none) is made again on later frames, for `patience`
// seconds of unscaled time, as a player taps again on a button that did not answer.
//
//   Engine::Finger finger{runtime};
//   if (finger.Press(button.GetGameObject()))
//       while (finger.Busy()) { runtime.Frame(step); finger.Step(); }
//   finger.LastOutcome() == Engine::Finger::Outcome::Taken

#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine {

class GameObject;
class Runtime;

class Finger {
public:
    enum class Outcome {
        None,      // no tap made yet
        Pressing,  // a tap is under way
        Taken,     // the control took the click
        Missed,    // the finger went down and up, and the control never took a click
    };

    explicit Finger(Runtime& runtime, float patience = 0.6f) : runtime(runtime), patience(patience) {}

    // Starts a tap on `control` when a tap reaches it now; false, with nothing pressed, when it is
    // not reachable or this finger's last tap is still under way.
    bool Press(GameObject& control);
    // Moves a tap under way on; does nothing between taps or twice in one frame.
    void Step();
    bool Busy() const { return outcome == Outcome::Pressing; }
    Outcome LastOutcome() const { return outcome; }

    // The screen point a tap on `control` lands on: the middle of its rectangle.
    static glm::vec2 MiddleOf(const GameObject& control);

private:
    enum class Stage { Up, GoingDown, GoingUp };
    void GoDown();

    Runtime& runtime;
    float patience;
    Ref<GameObject> target;
    uint64_t targetId = 0;
    glm::vec2 point{0.0f};
    Stage stage = Stage::Up;
    int64_t stageFrame = 0;  // the frame in which the last down or up was queued
    uint64_t clicksBefore = 0;
    double firstPress = 0.0;
    Outcome outcome = Outcome::None;
};

}  // namespace Engine
