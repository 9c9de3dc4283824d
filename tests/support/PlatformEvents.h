#pragma once
// Platform (SDL) events as a phone or a desktop sends them, pushed onto the platform's queue for
// an EventPump to drain. Make the pump first: it starts the queue.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace TestSupport {

inline void PushEvent(SDL_Event event) { SDL_PushEvent(&event); }

// An event that carries nothing but its type: SDL_QUIT and the application's life cycle.
inline void PushPlain(uint32_t type) {
    SDL_Event event{};
    event.type = type;
    PushEvent(event);
}

inline void PushWindow(uint8_t windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    PushEvent(event);
}

inline void PushKey(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    PushEvent(event);
}

// A finger at (x, y) as fractions of the window, from its top-left corner.
inline void PushFinger(uint32_t type, int64_t finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1.0f;
    PushEvent(event);
}

// The mouse's primary button at (x, y) window points.
inline void PushMouseButton(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    PushEvent(event);
}

// One step of a life cycle: an application event (SDL_APP_...), SDL_QUIT, or a window event.
struct LifeStep {
    uint32_t type;          // SDL_WINDOWEVENT for a window event
    uint8_t windowEvent = 0;
};
inline void Push(const std::vector<LifeStep>& steps) {
    for (const LifeStep& step : steps) {
        if (step.type == SDL_WINDOWEVENT) PushWindow(step.windowEvent);
        else PushPlain(step.type);
    }
}

inline constexpr LifeStep kQuit{SDL_QUIT};
inline constexpr LifeStep kTerminating{SDL_APP_TERMINATING};
inline constexpr LifeStep kLowMemory{SDL_APP_LOWMEMORY};
inline constexpr LifeStep kWillEnterBackground{SDL_APP_WILLENTERBACKGROUND};
inline constexpr LifeStep kDidEnterBackground{SDL_APP_DIDENTERBACKGROUND};
inline constexpr LifeStep kWillEnterForeground{SDL_APP_WILLENTERFOREGROUND};
inline constexpr LifeStep kDidEnterForeground{SDL_APP_DIDENTERFOREGROUND};
inline constexpr LifeStep kClose{SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE};
inline constexpr LifeStep kFocusLost{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST};
inline constexpr LifeStep kFocusGained{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED};
inline constexpr LifeStep kMinimized{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED};
inline constexpr LifeStep kRestored{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED};

}  // namespace TestSupport
