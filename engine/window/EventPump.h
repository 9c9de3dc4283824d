#pragma once
// The platform's events turned into the engine's: keys, buttons, the mouse and touches go to the
// runtime's Input; focus, the background, low memory and quitting become the Runtime's life-cycle
// calls. The windowed loop drains it before every frame. It needs only the platform's event queue,
// no window, so tests feed it platform events and drain it the same way.
//
// The life cycle, as phones deliver it:
// - The application is in the background from "will enter background" until "did enter
//   foreground", and while its window is minimized (a phone minimizes it before it goes, a
//   desktop when the player does); it comes back when neither holds any more.
// - "Terminating", the last window closed and the platform's quit event ask the runtime to quit
//   (the loop stops before the next frame and the game saves).
// - "Low memory" is Runtime::ReportLowMemory.
// - Losing focus lets go of every key and touch before the focus change is delivered.
// - Android's back key arrives as Escape, as on the desktop.
// Positions arrive in window points (the mouse) or as fractions of the window (fingers) and are
// converted to drawable pixels from the bottom-left, Input's space.

#include "engine/core/Runtime.h"

#include <glm/vec2.hpp>

namespace Engine {

class Input;

// What a drain saw besides input and the life cycle.
struct PumpedEvents {
    bool resized = false;  // the drawable may have a new size
};

class EventPump {
public:
    // Starts the platform's event queue if needed (stopped again when the pump goes).
    explicit EventPump(Runtime& runtime);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // The window's size in points and its drawable's in pixels, for converting positions. Until
    // it is set both are the runtime's screen.
    void SetPointerSpace(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    // Applies every pending event, in order.
    PumpedEvents Drain();
    // Waits up to `seconds` for an event to come (for a loop with nothing to draw, such as one in
    // the background), then applies every pending one.
    PumpedEvents WaitAndDrain(double seconds);

private:
    // Knows the platform's events; defined with them.
    struct Translator;
    void SetMinimized(bool value);
    void SetAppInBackground(bool value);
    glm::vec2 PointToPixels(float x, float y) const;
    glm::vec2 FractionToPixels(float x, float y) const;

    Runtime& runtime;
    Input& input;
    glm::vec2 points;
    glm::vec2 pixels;
    bool minimized = false;
    bool appInBackground = false;
};

}  // namespace Engine
