#include "engine/window/Window.h"

#include "engine/input/Input.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <string_view>

namespace Engine {
namespace {

bool DisplaylessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether the player asked SDL for a driver without a display; then we do not second-guess it.
bool DriverChosenByUser() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}

// Without a Wayland session SDL's Wayland probe only fails, noisily and leaking; skip it then.
void ChooseDrivers() {
    if (DriverChosenByUser()) return;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
}

// The context `asked` for, as this platform can give it.
GlContext ChooseContext(GlContext asked) {
#if defined(__ANDROID__)
    // A phone has OpenGL ES alone.
    (void)asked;
    return GlContext::Es;
#else
    if (asked != GlContext::Platform) return asked;
    const char* es = SDL_getenv("TOLVANE_GLES");
    return es && *es && std::strcmp(es, "0") != 0 ? GlContext::Es : GlContext::Desktop;
#endif
}

const char* ContextName(GlContext context) {
    return context == GlContext::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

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
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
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

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlContext kind = GlContext::Desktop;

    ~Impl() {
            if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Window points to drawable pixels, with y measured from the bottom.
    glm::vec2 ToPixels(float x, float y) const {
        int w = 1, h = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        const float sx = static_cast<float>(dw) / static_cast<float>(w > 0 ? w : 1);
        const float sy = static_cast<float>(dh) / static_cast<float>(h > 0 ? h : 1);
        return {x * sx, static_cast<float>(dh) - y * sy};
    }
    glm::vec2 FingerToPixels(float nx, float ny) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {nx * static_cast<float>(dw), (1.0f - ny) * static_cast<float>(dh)};
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Window::~Window() = default;

bool Window::DisplayAvailable() {
    ChooseDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool available = !DisplaylessDriver(SDL_GetCurrentVideoDriver()) || DriverChosenByUser();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touch screens also send mouse events; the game reads touches on touch devices, so one
    // finger must not count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    ChooseDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (DisplaylessDriver(SDL_GetCurrentVideoDriver()) && !options.allowWithoutDisplay && !DriverChosenByUser()) {
        error = "no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    impl->kind = ChooseContext(options.context);
    const bool es = impl->kind == GlContext::Es;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no ") + ContextName(impl->kind) + " context (" + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The renderer picks its shading language by what the context turned out to be: it must be
    // the one asked for, at the version asked for.
    const int version = epoxy_gl_version();
    if (epoxy_is_desktop_gl() == es || version < (es ? 30 : 33)) {
        error = std::string(ContextName(impl->kind)) + " or newer is needed; this display offers " +
                (epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) + "." +
                std::to_string(version % 10);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

WindowEvents Window::PollEvents(Input* input) {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: events.quit = true; break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: events.resized = true; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        events.focusChanged = true;
                        events.focused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        events.focusChanged = true;
                        events.focused = false;
                        if (input) input->ReleaseAll();
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!input || event.key.repeat) break;
                if (const KeyCode key = FromScancode(event.key.keysym.scancode); key != KeyCode::None) {
                    if (event.type == SDL_KEYDOWN) input->PressKey(key);
                    else input->ReleaseKey(key);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (!input || event.button.which == SDL_TOUCH_MOUSEID) break;
                input->MoveMouse(impl->ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                if (const KeyCode key = FromMouseButton(event.button.button); key != KeyCode::None) {
                    if (event.type == SDL_MOUSEBUTTONDOWN) input->PressKey(key);
                    else input->ReleaseKey(key);
                }
                break;
            case SDL_MOUSEMOTION:
                if (!input || event.motion.which == SDL_TOUCH_MOUSEID) break;
                input->MoveMouse(impl->ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                if (input) input->Scroll(event.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
                if (input) input->BeginTouch(event.tfinger.fingerId, impl->FingerToPixels(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (input) input->MoveTouch(event.tfinger.fingerId, impl->FingerToPixels(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (input) input->EndTouch(event.tfinger.fingerId);
                break;
            default: break;
        }
    }
    return events;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl->window); }

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl->window, &w, &h);
    return {w, h};
}

float Window::Dpi() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(impl->window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) return dpi;
    return 160.0f;
}

GlContext Window::Context() const { return impl->kind; }

bool Window::HasTouch() const { return SDL_GetNumTouchDevices() > 0; }

ScreenInsets Window::SafeInsets() const { return {}; }

void Window::SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

double PlatformSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void PlatformSleep(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace Engine
