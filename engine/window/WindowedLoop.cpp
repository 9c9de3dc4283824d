#include "engine/window/WindowedLoop.h"

#include "engine/app/StopSignals.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/EventPump.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {

// How long a loop in the background sleeps between looks at the event queue.
constexpr double kBackgroundWait = 0.1;

// Each edge keeps the larger of what the platform reports and what was asked for.
ScreenInsets Widest(const ScreenInsets& a, const ScreenInsets& b) {
    return {std::max(a.left, b.left), std::max(a.right, b.right), std::max(a.top, b.top), std::max(a.bottom, b.bottom)};
}

void MatchScreen(Runtime& runtime, const Window& window, const ScreenInsets& asked) {
    const glm::ivec2 drawable = window.DrawableSize();
    Screen& screen = runtime.GetScreen();
    screen.width = std::max(drawable.x, 1);
    screen.height = std::max(drawable.y, 1);
    const float pixelsPerPoint = static_cast<float>(drawable.x) / static_cast<float>(std::max(window.Size().x, 1));
    screen.dpi = window.Dpi() * pixelsPerPoint;
    const ScreenInsets askedPixels{asked.left * pixelsPerPoint, asked.right * pixelsPerPoint, asked.top * pixelsPerPoint,
                                   asked.bottom * pixelsPerPoint};
    screen.safeInsets = Widest(window.SafeInsets(), askedPixels);
}

}  // namespace

bool RunWindowed(Runtime& runtime, const WindowedOptions& options, std::string& error) {
    const bool screenshot = options.screenshot.has_value();
    WindowOptions windowOptions;
    windowOptions.title = options.title;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen && !screenshot;
    windowOptions.hidden = screenshot;
    windowOptions.allowWithoutDisplay = screenshot;
    windowOptions.context = options.context;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) return false;

    Input& input = Input::Of(runtime);
    EventSystem::Of(runtime);
    input.SetTouchSupported(window->HasTouch());
    if (screenshot) {
        // The picture has exactly the size asked for, whatever the display's scale.
        runtime.GetScreen().width = options.width;
        runtime.GetScreen().height = options.height;
        runtime.GetScreen().safeInsets = options.safeInsets;
    } else {
        MatchScreen(runtime, *window, options.safeInsets);
    }
    Renderer* renderer = nullptr;
    try {
        renderer = &runtime.AddSystem<Renderer>(runtime);
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }

    StopSignals signals;
    EventPump pump{runtime};
    pump.SetPointerSpace(window->Size(), window->DrawableSize());
    const double start = PlatformSeconds();
    double last = start;
    double nextFrame = start;  // when the next frame is due
    int64_t frames = 0;
    for (;;) {
        if (signals.ShouldStop(runtime)) break;
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && PlatformSeconds() - start >= *options.seconds) break;

        const bool away = runtime.GetApplication().inBackground;
        const PumpedEvents events = away ? pump.WaitAndDrain(kBackgroundWait) : pump.Drain();
        // Closed, terminated or stopped: not one frame more.
        if (signals.ShouldStop(runtime)) break;
        if (runtime.GetApplication().inBackground) {
            // Nothing runs, draws or sounds until it is back; the time away is no frame's time.
            last = PlatformSeconds();
            continue;
        }
        if (events.resized && !screenshot) {
            MatchScreen(runtime, *window, options.safeInsets);
            pump.SetPointerSpace(window->Size(), window->DrawableSize());
        }

        const double now = PlatformSeconds();
        const float step = screenshot ? 1.0f / 60.0f : static_cast<float>(std::clamp(now - last, 0.0, 0.25));
        last = now;
        runtime.Frame(step);
        ++frames;
        if (!screenshot) {
            const glm::ivec2 drawable = window->DrawableSize();
            renderer->Present(drawable.x, drawable.y);
            window->SwapBuffers();
            const int target = runtime.GetApplication().targetFrameRate;
            const double period = 1.0 / static_cast<double>(target > 0 ? target : 60);
            // Frames begin on a grid of the period, so a late wake-up is made up by the next
            // frame instead of adding up. The wait is slept, never spun: the platform's sleep
            // (whole milliseconds, rounded down) wakes up within one of the grid, and spinning
            // through that millisecond cost more CPU than the game's own frame.
            nextFrame = std::max(nextFrame + period, PlatformSeconds() - period);
            PlatformSleep(nextFrame - PlatformSeconds());
        }
    }
    runtime.EndApplication();
    bool written = true;
    if (screenshot) {
        if (frames == 0) runtime.Frame(1.0f / 60.0f);
        written = renderer->WriteScreenshot(*options.screenshot, error);
    }
    // The renderer's GPU objects must go while the context still exists.
    renderer->Shutdown();
    return written;
}

}  // namespace Engine
