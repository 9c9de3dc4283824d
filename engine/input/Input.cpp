/*
 * Turns queued key, mouse and touch events into a state that stays fixed for a whole frame. The
 * feeding methods only append to the queue; OnFrameBegin clears the one-frame flags, ages the
 * touches, runs each event through Apply and rebuilds the list that readers see. Touches live in
 * two lists: the tracked ones carry the bookkeeping, the public ones are plain copies.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

Input& Input::Of(Runtime& runtime) {
    if (Input* existing = runtime.GetSystem<Input>()) return *existing;
    return runtime.AddSystem<Input>();
}

KeyCode Input::MouseKey(int button) {
    switch (button) {
        case 0: return KeyCode::Mouse0;
        case 1: return KeyCode::Mouse1;
        case 2: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}

// None is refused by name because its index 0 is a real slot. A negative value becomes a huge
// size_t and fails the size check, so unknown keys read as not pressed.
bool Input::Flag(KeyCode key, const std::vector<bool>& flags) {
    const auto index = static_cast<size_t>(key);
    return key != KeyCode::None && index < flags.size() && flags[index];
}

void Input::PressKey(KeyCode key) { queue.push_back({EventType::KeyDown, key}); }
void Input::ReleaseKey(KeyCode key) { queue.push_back({EventType::KeyUp, key}); }
void Input::MoveMouse(glm::vec2 position) { queue.push_back({EventType::Mouse, KeyCode::None, 0, position}); }
void Input::Scroll(float steps) { queue.push_back({EventType::Scroll, KeyCode::None, 0, {}, steps}); }
void Input::BeginTouch(int64_t fingerId, glm::vec2 position) {
    queue.push_back({EventType::TouchBegin, KeyCode::None, fingerId, position});
}
void Input::MoveTouch(int64_t fingerId, glm::vec2 position) {
    queue.push_back({EventType::TouchMove, KeyCode::None, fingerId, position});
}
void Input::EndTouch(int64_t fingerId, bool canceled) {
    queue.push_back({canceled ? EventType::TouchCancel : EventType::TouchEnd, KeyCode::None, fingerId});
}

// Goes through the queue like other input, so the releases show as "up" next frame. With a finger
// down, Mouse0 gets two releases, its own and the touch's; the second finds it no longer held and
// is ignored.
void Input::ReleaseAll() {
    for (size_t i = 0; i < kKeys; ++i)
        if (held[i]) queue.push_back({EventType::KeyUp, static_cast<KeyCode>(i)});
    for (const TrackedTouch& t : tracked) queue.push_back({EventType::TouchCancel, KeyCode::None, t.touch.fingerId});
}

// The pointer goes into the vector, so it holds only until a touch is added or erased.
Input::TrackedTouch* Input::FindTouch(int64_t finger) {
    for (TrackedTouch& t : tracked)
        if (t.touch.fingerId == finger) return &t;
    return nullptr;
}

void Input::Apply(const QueuedEvent& event) {
    const auto index = static_cast<size_t>(event.key);
    if (event.type == EventType::Mouse || event.type == EventType::Scroll || event.key == KeyCode::Mouse0 ||
        event.key == KeyCode::Mouse1 || event.key == KeyCode::Mouse2)
        mousePresent = true;
    switch (event.type) {
        case EventType::KeyDown:
            if (event.key == KeyCode::None || index >= kKeys || held[index]) return;  // key repeat
            down[index] = true;
            held[index] = true;
            return;
        case EventType::KeyUp:
            // A release without a press is dropped, so "up" follows a "down".
            if (event.key == KeyCode::None || index >= kKeys || !held[index]) return;
            up[index] = true;
            held[index] = false;
            return;
        case EventType::Mouse: mousePosition = event.position; return;
        case EventType::Scroll: scroll += event.amount; return;
        case EventType::TouchBegin: {
            // A finger id can begin again only after its old touch has been erased.
            if (FindTouch(event.finger)) return;
            // The finger that lands when none is down is the pointer: the primary button follows it.
            if (!AnyTouchDown()) {
                pointerFinger = event.finger;
                pointerFingerDown = true;
                Apply({EventType::KeyDown, KeyCode::Mouse0});
            }
            // Added after the check above; otherwise the new touch would count itself as already
            // down.
            TrackedTouch t;
            t.touch = {event.finger, event.position, {0.0f, 0.0f}, TouchPhase::Began};
            t.positionAtFrameStart = event.position;
            tracked.push_back(t);
            if (tracked.size() == 1) mousePosition = event.position;
            return;
        }
        case EventType::TouchMove: {
            TrackedTouch* t = FindTouch(event.finger);
            if (!t || t->endPending) return;
            t->touch.position = event.position;
            // Measured from the frame's start, so several moves add up: from x 10 to 14 to 20
            // gives 10, not 6.
            t->touch.deltaPosition = event.position - t->positionAtFrameStart;
            if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            if (t == &tracked.front()) mousePosition = event.position;
            return;
        }
        case EventType::TouchEnd:
        case EventType::TouchCancel: {
            TrackedTouch* t = FindTouch(event.finger);
            if (!t || t->endPending) return;
            const bool canceled = event.type == EventType::TouchCancel;
            // A touch is seen as Began for a whole frame before its end shows.
            if (t->touch.phase == TouchPhase::Began) {
                // Only marked here; OnFrameBegin turns the mark into the end phase next frame.
                t->endPending = true;
                t->cancelPending = canceled;
            } else {
                t->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                // Also set for an end shown at once, so that later moves and a second end are
                // ignored.
                t->endPending = true;
                LiftPointerFinger(event.finger);
            }
            return;
        }
    }
}

// The flags are cleared first because a pending end below sets Mouse0's "up" for this frame.
// Pending ends come before new events, so a finger landing now finds the old one already lifted.
void Input::OnFrameBegin() {
    std::fill(down.begin(), down.end(), false);
    std::fill(up.begin(), up.end(), false);
    scroll = 0.0f;

    // Touches that showed their end last frame are gone; the others start this frame at rest.
    std::erase_if(tracked, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (TrackedTouch& t : tracked) {
        t.positionAtFrameStart = t.touch.position;
        t.touch.deltaPosition = {0.0f, 0.0f};
        // A tap that begins and ends between two frames shows Began in frame 1, Ended in frame 2
        // and is gone in frame 3.
        if (t.endPending) {
            t.touch.phase = t.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            LiftPointerFinger(t.touch.fingerId);
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    const auto events = std::move(queue);
    queue.clear();
    for (const QueuedEvent& event : events) Apply(event);
    RebuildTouchList();
}

// A touch whose end has arrived no longer counts, even while it is still listed.
bool Input::AnyTouchDown() const {
    return std::any_of(tracked.begin(), tracked.end(), [](const TrackedTouch& t) { return !t.endPending; });
}

// The pointer finger's end shows as the primary button going up, in the frame its touch ends.
void Input::LiftPointerFinger(int64_t finger) {
    if (!pointerFingerDown || finger != pointerFinger) return;
    pointerFingerDown = false;
    Apply({EventType::KeyUp, KeyCode::Mouse0});
}

// Keeps the order of landing, so index 0 is the oldest touch. A reference from GetTouch holds only
// until the next rebuild.
void Input::RebuildTouchList() {
    touches.clear();
    for (const TrackedTouch& t : tracked) touches.push_back(t.touch);
}

}  // namespace Engine
