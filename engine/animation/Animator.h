#pragma once
// A state-machine animator: named float parameters and triggers that game code sets, and a
// controller of states (each playing a clip) and transitions between them.
//
// Every frame (game time times `speed`, or real time with `unscaledTime`, for what must move while
// the game is paused): the first transition whose trigger is set, from the
// current state or from any state, is taken and consumes its trigger; a transition without a
// trigger is taken once the current state's clip has played `exitTime` of its length. A trigger
// no transition wants stays set until one does or it is reset; one that asks from any state for
// the state already playing is consumed without restarting it. A state may scale its speed by a
// float parameter (a spinning barrel follows "Speed"). Clip events are raised through
// OnAnimationEvent.
//
// Headless the state machine, its times and its events run as they do on screen. The pose is
// computed too, since game code may read an animated transform (a muzzle in a hand), unless the
// animator is marked `poseOnlyDrawn`: then a runtime that draws nothing leaves the pose alone.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorState {
    std::string name;
    ClipPtr clip;  // may be empty: a state that only waits
    float speed = 1.0f;
    std::string speedParameter;  // if set, the speed is also multiplied by this float parameter
};

struct AnimatorTransition {
    std::string from;     // empty: from any state (taken only when it leads elsewhere)
    std::string to;
    std::string trigger;  // empty: taken at exitTime
    float exitTime = 1.0f;  // share of the clip's length
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
};

class Animator final : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    // Plays in unscaled time: on at the same pace while the time scale is 0.
    bool unscaledTime = false;
    // Nothing but the picture reads the transforms this animator moves.
    bool poseOnlyDrawn = false;

    // The float parameter `name`; 0 if it was never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    // Raises the trigger `name` until the state machine consumes it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // The state playing; empty without a controller.
    std::string_view CurrentStateName() const;
    // Seconds the current state has played (scaled by the speeds).
    float StateTime() const { return stateTime; }
    // Jumps to a state at once; false when the controller has none of that name.
    bool Play(std::string_view state);

    Event<const std::string&> OnAnimationEvent;

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* FindState(std::string_view name) const;
    void Enter(const AnimatorState& state);
    bool TakeTransition();

    // The controller's transitions with their states and triggers found, so that the per-frame
    // look at them compares numbers instead of names. States are known by the first state of
    // their name (what FindState finds); a trigger by its entry, looked up again once new
    // triggers have been made.
    struct Wiring {
        static constexpr int kAny = -1;   // no `from`: from any state
        static constexpr int kNone = -2;  // a name no state has
        struct Transition {
            int from = kAny;
            int to = kNone;
            bool* trigger = nullptr;  // null: none, or not made yet
        };
        const AnimatorController* controller = nullptr;
        std::vector<int> nameOf;  // per state: the first state of its name
        std::vector<Transition> transitions;
        size_t triggersSeen = 0;
    };
    void Wire();
    int StateIndex(const AnimatorState& state) const;
    bool PoseWanted() const;

    // What the playing clip's curves animate, found again when the clip or the hierarchy changes.
    struct CurveTargets {
        const AnimationClip* clip = nullptr;
        uint64_t hierarchyVersion = 0;
        std::vector<Ref<Transform>> targets;
    };
    std::span<const Ref<Transform>> TargetsOf(const AnimationClip& clip);

    Wiring wiring;
    CurveTargets curveTargets;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> triggers;
    const AnimatorState* current = nullptr;
    std::shared_ptr<const AnimatorController> currentController;
    float stateTime = 0.0f;
};

}  // namespace Engine
