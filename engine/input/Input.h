#pragma once
// Keys, mouse buttons, the mouse position and touches of one runtime, sampled once per frame.
//
// Rules:
// - State changes (from the window, or injected by tests) are queued and applied at the start of
//   the next frame, in the order they happened; "down" and "up" hold for exactly that frame.
//   A key pressed and released between two frames is down and up in the same frame, never held.
// - Screen positions are in pixels from the bottom-left corner of the screen, +y up, the same
//   space as Camera::WorldToScreenPoint and the UI.
// - A touch begins with phase Began, is Moved or Stationary in later frames, and is Ended or
//   Canceled for one frame before it disappears.
// - As on phones, the mouse position follows the oldest touch while there is one, and the
//   primary button (Mouse0) follows the finger that landed when no other was down: down in the
//   frame its touch begins, up in the frame it ends. Fingers that land while it is down press
//   nothing; lifting it while they stay lets the button go, and they do not press it again.
// - Headless nothing feeds it, so nothing is ever pressed; tests inject what they need.

#include "engine/core/Runtime.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

enum class KeyCode : int32_t {
    None = 0,
    Mouse0, Mouse1, Mouse2,  // primary, secondary and middle pointer buttons
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, bottom-left origin
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input final : public RuntimeSystem {
public:
    // The runtime's input, added as a system on first use.
    static Input& Of(Runtime& runtime);

    // --- reading (what game code uses) ------------------------------------------------------
    bool GetKeyDown(KeyCode key) const { return Flag(key, down); }
    bool GetKey(KeyCode key) const { return Flag(key, held); }
    bool GetKeyUp(KeyCode key) const { return Flag(key, up); }
    // Buttons 0 (primary), 1 (secondary), 2 (middle); others are never pressed.
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    glm::vec2 MousePosition() const { return mousePosition; }
    // Whether a mouse has shown itself (moved, pressed a button or scrolled) since the start;
    // before that there is no mouse pointer (a headless run, a phone before its first touch).
    bool MousePresent() const { return mousePresent; }
    // Vertical wheel steps this frame, positive away from the player.
    float MouseScroll() const { return scroll; }

    bool TouchSupported() const { return touchSupported; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // Touch `index` (0 is the oldest present); throws std::out_of_range past TouchCount().
    const Touch& GetTouch(int index) const { return touches.at(static_cast<size_t>(index)); }

    // --- feeding (the window, and tests) ----------------------------------------------------
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void MoveMouse(glm::vec2 position);
    void Scroll(float steps);
    void SetTouchSupported(bool supported) { touchSupported = supported; }
    void BeginTouch(int64_t fingerId, glm::vec2 position);
    void MoveTouch(int64_t fingerId, glm::vec2 position);
    void EndTouch(int64_t fingerId, bool canceled = false);
    // Lets go of everything held (the window lost focus): keys go up, touches are canceled.
    void ReleaseAll();

    void OnFrameBegin() override;

private:
    enum class EventType { KeyDown, KeyUp, Mouse, Scroll, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    struct QueuedEvent {
        EventType type;
        KeyCode key = KeyCode::None;
        int64_t finger = 0;
        glm::vec2 position{0.0f};
        float amount = 0.0f;
    };
    struct TrackedTouch {
        Touch touch;
        glm::vec2 positionAtFrameStart{0.0f};
        bool endPending = false;
        bool cancelPending = false;
    };
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    static KeyCode MouseKey(int button);
    static bool Flag(KeyCode key, const std::vector<bool>& flags);
    void Apply(const QueuedEvent& event);
    TrackedTouch* FindTouch(int64_t finger);
    bool AnyTouchDown() const;
    void LiftPointerFinger(int64_t finger);
    void RebuildTouchList();

    std::vector<bool> down = std::vector<bool>(kKeys);
    std::vector<bool> held = std::vector<bool>(kKeys);
    std::vector<bool> up = std::vector<bool>(kKeys);
    glm::vec2 mousePosition{0.0f};
    bool mousePresent = false;
    float scroll = 0.0f;
    bool touchSupported = false;
    std::vector<TrackedTouch> tracked;
    int64_t pointerFinger = 0;
    bool pointerFingerDown = false;
    std::vector<Touch> touches;
    std::vector<QueuedEvent> queue;
};

}  // namespace Engine
