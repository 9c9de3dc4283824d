/*
 * Takes SDL events off the queue one at a time and turns each into calls on the runtime or its
 * Input, or into a flag for the caller. Drain and WaitAndDrain both feed Translator::Apply, which
 * hands window events on to Window and ignores kinds it does not know. Pointer positions pass
 * through a conversion that uses the sizes last given to SetPointerSpace, so these must be renewed
 * when the window changes. Two background flags are kept apart and reach the runtime as one
 * combined state.
 */
#include "engine/window/EventPump.h"

#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {
namespace {

// Maps physical key positions, so the keyboard layout plays no part. The ranges rely on KeyCode
// listing its letters, digits and function keys in SDL's order; SDL places 0 after 9, which is why
// 0 has its own case below.
KeyCode FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        // Android's back key is the desktop's Escape: one key for "back out of this".
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

KeyCode FromMouseButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        default: return KeyCode::None;
    }
}

}  // namespace

// Nested in EventPump to reach its private members, while SDL's event types stay out of the
// header.
struct EventPump::Translator {
    static void Window(EventPump& pump, const SDL_WindowEvent& event, PumpedEvents& result) {
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The flag is only ever raised, so several size events in one drain still ask the
            // caller for one update.
            case SDL_WINDOWEVENT_RESIZED: result.resized = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // A focused window is on screen, whatever became of its restore event.
                pump.SetMinimized(false);
                pump.runtime.SetApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                pump.input.ReleaseAll();
                pump.runtime.SetApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED: pump.SetMinimized(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: pump.SetMinimized(false); break;
            case SDL_WINDOWEVENT_CLOSE: pump.runtime.RequestQuit(); break;
            default: break;
        }
    }

    static void Apply(EventPump& pump, const SDL_Event& event, PumpedEvents& result) {
        Input& input = pump.input;
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: pump.runtime.RequestQuit(); break;
            case SDL_APP_LOWMEMORY: pump.runtime.ReportLowMemory(); break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: pump.SetAppInBackground(true); break;
            case SDL_APP_DIDENTERFOREGROUND: pump.SetAppInBackground(false); break;
            case SDL_WINDOWEVENT: Window(pump, event.window, result); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The system repeats key-down events while a key is held; only the first counts as
                // a press.
                if (event.key.repeat) break;
                if (const KeyCode key = FromScancode(event.key.keysym.scancode); key != KeyCode::None) {
                    if (event.type == SDL_KEYDOWN) input.PressKey(key);
                    else input.ReleaseKey(key);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A mouse event SDL made from a touch is dropped, since the finger events below
                // already report that touch.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                // The pointer moves first, so a press is registered at the place of the click even
                // when no motion event came before it.
                input.MoveMouse(pump.PointToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                if (const KeyCode key = FromMouseButton(event.button.button); key != KeyCode::None) {
                    if (event.type == SDL_MOUSEBUTTONDOWN) input.PressKey(key);
                    else input.ReleaseKey(key);
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                input.MoveMouse(pump.PointToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEWHEEL: input.Scroll(event.wheel.preciseY); break;
            case SDL_FINGERDOWN:
                input.BeginTouch(event.tfinger.fingerId, pump.FractionToPixels(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                input.MoveTouch(event.tfinger.fingerId, pump.FractionToPixels(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP: input.EndTouch(event.tfinger.fingerId); break;
            default: break;
        }
    }
};

// Copying `points` into `pixels` needs `points` declared first in the class. With both equal the
// mouse scale is 1 until SetPointerSpace is called.
EventPump::EventPump(Runtime& owner)
    : runtime(owner),
      input(Input::Of(owner)),
      points(static_cast<float>(owner.GetScreen().width), static_cast<float>(owner.GetScreen().height)),
      pixels(points) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
}

// SDL counts initialisations per subsystem, so this undoes only the constructor's own.
EventPump::~EventPump() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

void EventPump::SetPointerSpace(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // At least 1 on each side, because PointToPixels divides by `points` and a window may report a
    // size of zero.
    points = glm::vec2{std::max(windowPoints.x, 1), std::max(windowPoints.y, 1)};
    pixels = glm::vec2{std::max(drawablePixels.x, 1), std::max(drawablePixels.y, 1)};
}

PumpedEvents EventPump::Drain() {
    PumpedEvents result;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translator::Apply(*this, event, result);
    return result;
}

PumpedEvents EventPump::WaitAndDrain(double seconds) {
    PumpedEvents result;
    SDL_Event event;
    // The wait removes the event it returns from the queue, so that event is applied here before
    // the rest are polled. SDL takes whole milliseconds: 0.1 s becomes 100, and a negative time
    // becomes 0, which does not wait.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max(seconds, 0.0) * 1000.0)))
        Translator::Apply(*this, event, result);
    while (SDL_PollEvent(&event)) Translator::Apply(*this, event, result);
    return result;
}

void EventPump::SetMinimized(bool value) {
    minimized = value;
    // Either reason is enough: a window restored while the application is still in the background
    // leaves the runtime in the background.
    runtime.SetApplicationInBackground(minimized || appInBackground);
}

void EventPump::SetAppInBackground(bool value) {
    appInBackground = value;
    runtime.SetApplicationInBackground(minimized || appInBackground);
}

glm::vec2 EventPump::PointToPixels(float x, float y) const {
    // SDL counts y down from the top, so it is flipped after scaling. With a 540x960 window on
    // 1080x1920 pixels, the point (270, 240) becomes (540, 1440).
    return {x * pixels.x / points.x, pixels.y - y * pixels.y / points.y};
}

// Fingers need no window size in points: on 1080x1920 pixels, (0.5, 0.25) becomes (540, 1440).
glm::vec2 EventPump::FractionToPixels(float x, float y) const { return {x * pixels.x, (1.0f - y) * pixels.y}; }

}  // namespace Engine
