#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace Engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the leak checker: the system's GL driver keeps a little memory for the whole process and
// is unloaded when the window closes, before the check at exit; its blocks then look lost, and
// from a library that can no longer be named (so no suppression can match them). Kept loaded,
// they stay reachable and named, and the check speaks of our own code only.
void KeepLoadedLibrariesUntilExit() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepLoadedLibrariesUntilExit() {}
#endif

bool DisplaylessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether the player asked SDL for a driver without a display; then we do not second-guess it.
bool DriverChosenByUser() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}

// Without a Wayland session SDL's Wayland probe only fails, noisily and leaking; skip it then.
// A page has one driver, its canvas.
void ChooseDrivers() {
#if !defined(__EMSCRIPTEN__)
    if (DriverChosenByUser()) return;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
#endif
}

// The context `asked` for, as this platform can give it.
GlContext ChooseContext(GlContext asked) {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    // A phone has OpenGL ES alone, and a browser WebGL 2, which is OpenGL ES 3.0.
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
    // Android's back key comes to the game (as Escape), which decides what backing out means.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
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
    KeepLoadedLibrariesUntilExit();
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

#if defined(__EMSCRIPTEN__)
// A page learns its insets from CSS (env(safe-area-inset-*)), which the page's glue reads as left,
// right, top and bottom in CSS pixels, the window's points.
EM_JS(double, tolvane_page_safe_inset, (int edge), {
    const insets = Module.tolvaneSafeInsets ? Module.tolvaneSafeInsets() : null;
    return insets ? insets[edge] || 0 : 0;
});

ScreenInsets Window::SafeInsets() const {
    const float pixelsPerPoint = static_cast<float>(DrawableSize().x) / static_cast<float>(std::max(Size().x, 1));
    const auto edge = [pixelsPerPoint](int index) { return static_cast<float>(tolvane_page_safe_inset(index)) * pixelsPerPoint; };
    return {edge(0), edge(1), edge(2), edge(3)};
}
#else
ScreenInsets Window::SafeInsets() const { return {}; }
#endif

void Window::SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

double PlatformSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void PlatformSleep(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace Engine
