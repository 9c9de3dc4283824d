/*
 * Runs a state machine whose states play clips. Game code sets floats and triggers by name; each
 * Update first settles which controller and state are current, then takes transitions, advances
 * the state's time, poses the transforms and raises the events passed. The current state is a
 * pointer into the controller's states, so currentController holds that controller alive and shows
 * when it has been swapped. Name lookups for transitions and curve targets are cached and rebuilt
 * only when what they depend on changes.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

float Animator::GetFloat(std::string_view name) const {
    const auto found = floats.find(name);
    return found == floats.end() ? 0.0f : found->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    const auto found = floats.find(name);
    if (found == floats.end()) {
        floats.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    const auto found = triggers.find(name);
    if (found == triggers.end()) {
        triggers.emplace(std::string(name), true);
    } else {
        found->second = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    const auto found = triggers.find(name);
    // Cleared, not erased: the wiring keeps pointers to these entries.
    if (found != triggers.end()) found->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto found = triggers.find(name);
    return found != triggers.end() && found->second;
}

std::string_view Animator::CurrentStateName() const { return current ? std::string_view{current->name} : std::string_view{}; }

const AnimatorState* Animator::FindState(std::string_view name) const {
    if (!controller) return nullptr;
    for (const AnimatorState& state : controller->states)
        if (state.name == name) return &state;
    return nullptr;
}

bool Animator::PoseWanted() const { return !poseOnlyDrawn || GetRuntime().Draws(); }

// Poses at time 0 at once, so the object does not keep the old state's pose until the next Update.
// The state must belong to the controller's own list, because its address is kept.
void Animator::Enter(const AnimatorState& state) {
    current = &state;
    stateTime = 0.0f;
    if (state.clip && PoseWanted()) state.clip->Sample(GetTransform(), 0.0f);
}

bool Animator::Play(std::string_view state) {
    const AnimatorState* found = FindState(state);
    if (!found) return false;
    // Without this, the next Update would take the controller for a new one and restart in its
    // default state.
    currentController = controller;
    Enter(*found);
    return true;
}

void Animator::OnEnable() {
    // A state already current is kept, so enabling the component again resumes it where it stood.
    // Update clears current first when it wants a fresh start.
    if (current || !controller || controller->states.empty()) return;
    const AnimatorState* start = FindState(controller->defaultState);
    currentController = controller;
    Enter(start ? *start : controller->states.front());
}

// Works by address, so the state has to be an element of the present controller's vector; a copy
// would give a meaningless index.
int Animator::StateIndex(const AnimatorState& state) const {
    return static_cast<int>(&state - controller->states.data());
}

void Animator::Wire() {
    const std::vector<AnimatorState>& states = controller->states;
    auto firstNamed = [&](const std::string& name) {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return Wiring::kNone;
    };
    if (wiring.controller != controller.get()) {
        wiring.controller = controller.get();
        wiring.nameOf.clear();
        // States named Idle, Walk, Walk give 0, 1, 1, so states sharing a name compare as equal.
        for (const AnimatorState& state : states) wiring.nameOf.push_back(firstNamed(state.name));
        wiring.transitions.clear();
        for (const AnimatorTransition& transition : controller->transitions)
            wiring.transitions.push_back({transition.from.empty() ? Wiring::kAny : firstNamed(transition.from),
                                          firstNamed(transition.to), nullptr});
        // A count the map cannot have, so the triggers are looked up below even if their number
        // has not changed.
        wiring.triggersSeen = SIZE_MAX;
    }
    // As entries are never removed, an equal count means no trigger has been made since the last
    // look.
    if (wiring.triggersSeen == triggers.size()) return;
    wiring.triggersSeen = triggers.size();
    for (size_t i = 0; i < wiring.transitions.size(); ++i) {
        const std::string& name = controller->transitions[i].trigger;
        if (wiring.transitions[i].trigger || name.empty()) continue;
        // Entries of the map stay where they are once made, and none is ever removed.
        if (const auto found = triggers.find(name); found != triggers.end()) wiring.transitions[i].trigger = &found->second;
    }
}

// Transitions are tried in the controller's order, so an earlier one wins when several could be
// taken. Returns true only when a state was entered, which lets Update look again from the new
// state.
bool Animator::TakeTransition() {
    Wire();
    const int playing = wiring.nameOf[static_cast<size_t>(StateIndex(*current))];
    for (size_t i = 0; i < wiring.transitions.size(); ++i) {
        const AnimatorTransition& transition = controller->transitions[i];
        const Wiring::Transition& wired = wiring.transitions[i];
        if (wired.from == Wiring::kAny && wired.to == playing) {
            // Asking for the state already playing: done, and the trigger must not linger to
            // pull the machine back here after it has moved on.
            if (wired.trigger) *wired.trigger = false;
            continue;
        }
        if (wired.from != Wiring::kAny && wired.from != playing) continue;
        if (transition.trigger.empty()) {
            if (wired.from == Wiring::kAny) continue;  // from any state only by trigger
            const float length = current->clip ? current->clip->length : 0.0f;
            // A 2 s clip with exitTime 0.5 lets go at 1 s. A state without a clip has length 0, so
            // it can be left from time 0 on.
            if (stateTime < length * transition.exitTime) continue;
        } else if (!wired.trigger || !*wired.trigger) {
            continue;
        } else {
            *wired.trigger = false;
        }
        // kNone is negative and must not reach the index below. The trigger has been consumed by
        // then, and the search goes on.
        if (wired.to != Wiring::kNone) {
            Enter(controller->states[static_cast<size_t>(wired.to)]);
            return true;
        }
    }
    return false;
}

// Remembers the targets of one clip only. The returned span views the cached vector, so a later
// call with another clip or a changed hierarchy overwrites what it shows.
std::span<const Ref<Transform>> Animator::TargetsOf(const AnimationClip& clip) {
    const uint64_t version = GetRuntime().HierarchyVersion();
    if (curveTargets.clip != &clip || curveTargets.hierarchyVersion != version) {
        clip.FindTargets(GetTransform(), curveTargets.targets);
        curveTargets.clip = &clip;
        curveTargets.hierarchyVersion = version;
    }
    return curveTargets.targets;
}

void Animator::Update() {
    if (!controller || controller->states.empty()) return;
    if (controller != currentController) {
        // A new controller: start over in its default state.
        current = nullptr;
        OnEnable();
    }
    if (!current) return;
    // At most a few transitions a frame, so a loop of exit-time transitions cannot hang.
    for (int i = 0; i < 4 && TakeTransition(); ++i) {
    }
    float rate = speed * current->speed;
    // A parameter never set reads as 0, which freezes the state's time. With speed 1, state speed
    // 2 and a parameter of 0.5 the rate is 1.
    if (!current->speedParameter.empty()) rate *= GetFloat(current->speedParameter);
    const float before = stateTime;
    const Time& time = GetRuntime().GetTime();
    stateTime += (unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()) * rate;
    if (!current->clip) return;
    const AnimationClip& clip = *current->clip;
    if (PoseWanted()) clip.Sample(TargetsOf(clip), stateTime);
    // The length divides below, so a still pose of length 0 stops here and raises no events.
    if (clip.events.empty() || clip.length <= 0.0f) return;
    // Events passed this frame, also across a loop's wrap.
    const float from = before, to = stateTime;
    for (const AnimationEvent& event : clip.events) {
        bool crossed = false;
        if (clip.loop) {
            const float firstCycle = std::floor(from / clip.length), lastCycle = std::floor(to / clip.length);
            // For a 1 s clip with an event at 0.2, a frame from 0.9 to 1.3 checks cycles 0 and 1:
            // 0.2 is behind, 1.2 is crossed. An event is raised at most once a frame, even if
            // several cycles pass.
            for (float cycle = firstCycle; cycle <= lastCycle && !crossed; cycle += 1.0f) {
                const float at = cycle * clip.length + event.time;
                crossed = at > from && at <= to;
            }
            // The window leaves out its start, so an event at time 0 would be missed in the
            // state's first frame without this case.
            if (from == 0.0f && event.time == 0.0f && to > 0.0f) crossed = true;
        } else {
            crossed = (event.time > from || (from == 0.0f && event.time == 0.0f)) && event.time <= to && to > from;
        }
        // The window's ends are copies, so a handler that calls Play does not shift it for the
        // remaining events.
        if (crossed) OnAnimationEvent.Raise(event.name);
    }
}

}  // namespace Engine
