#pragma once
// The game's window and its OpenGL context (its events come through EventPump).
//
// The context is OpenGL 3.3 core on the desktop and OpenGL ES 3.0 on a phone; the desktop gives
// an ES 3.0 context too when asked (GlContext::Es, or TOLVANE_GLES=1 in the environment), which is
// how the phone's renderer is run and tested without a phone. A window is opened with
// Window::Open, which fails (with the reason) when there is no display or no suitable OpenGL. A hidden window still has a working context: screenshots and the render
// tests draw into the renderer's own frame buffer, never into the window's. Only one window at a
// time; it must be used from the thread that opened it.

#include "engine/core/Runtime.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// Which OpenGL the window's context speaks.
enum class GlContext {
    Platform,  // the platform's: ES on Android; on the desktop 3.3 core, or ES when TOLVANE_GLES is set (not "0")
    Desktop,   // OpenGL 3.3 core (or newer); not on Android, which has only ES
    Es,        // OpenGL ES 3.0 (or newer)
};

struct WindowOptions {
    std::string title = "Tolvane";
    int width = 540;   // points (logical pixels); the drawable may be larger on high-DPI screens
    int height = 960;
    bool fullscreen = false;  // the desktop's resolution, without a mode change
    bool resizable = true;
    bool hidden = false;
    // Accept SDL's display-less drivers (offscreen, dummy): for hidden windows and screenshots.
    bool allowWithoutDisplay = false;
    GlContext context = GlContext::Platform;
};

class Window {
public:
    // Opens a window and makes its context current; nullptr and `error` on failure.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    // Whether a display to show windows on can be reached (without opening one).
    static bool DisplayAvailable();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the frame drawn into the window's frame buffer.
    void SwapBuffers();
    // Pixels of the drawable (what OpenGL draws into).
    glm::ivec2 DrawableSize() const;
    // Points of the window; DrawableSize() / Size() is the high-DPI scale.
    glm::ivec2 Size() const;
    // Dots per inch of the window's display; 160 when unknown.
    float Dpi() const;
    // What the context speaks: Desktop or Es, never Platform.
    GlContext Context() const;
    // True when the display has touch devices.
    bool HasTouch() const;
    // The edges of the window the platform keeps for itself (a notch, a gesture bar), in pixels
    // of the drawable. SDL 2 reports none on any platform, so this is zero everywhere for now;
    // SDL 3's SDL_GetWindowSafeArea is what a port reads here.
    ScreenInsets SafeInsets() const;
    void SetVSync(bool on);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

// Milliseconds and high-resolution clock of the platform, for pacing frames.
double PlatformSeconds();
void PlatformSleep(double seconds);

}  // namespace Engine
