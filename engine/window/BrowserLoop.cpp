/*
 * Runs the game as callbacks from the page instead of a loop of its own. RunInBrowser builds one
 * BrowserGame, opens the window, then adds the event pump and the renderer, and hands the state to
 * the browser. From then on RunFrame advances it on each animation frame, OnVisibilityChange moves
 * it in and out of the background, and Finish ends it once. The exported C functions read the same
 * state through `game`. Outside a browser build only a RunInBrowser that fails is compiled.
 */
#include "engine/window/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/EventPump.h"
#include "engine/window/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace Engine {
namespace {

constexpr int64_t kScreenshotFramesPerCall = 10;

// Holds the runtime by reference, so the runtime must outlive the callbacks, but keeps its own
// copy of the options.
struct BrowserGame {
    BrowserGame(Runtime& owner, const WindowedOptions& asked) : runtime(owner), options(asked) {}
    Runtime& runtime;
    WindowedOptions options;
    std::unique_ptr<Window> window;
    // Not owned: it points at the system added to the runtime.
    Renderer* renderer = nullptr;
    std::unique_ptr<EventPump> pump;
    // `last` and `start` are PlatformSeconds readings: the previous frame's time and the time the
    // loop was set up.
    double last = 0.0;
    double start = 0.0;
    int64_t frames = 0;
    bool screenshot = false;
    bool finished = false;
};

// The one game of the page; it lives as long as the page.
BrowserGame* game = nullptr;

// Gives {0, 0} when the size can't be read or is under one pixel, which makes RunInBrowser fall
// back to the size in the options.
glm::ivec2 CanvasPoints() {
    double width = 0.0, height = 0.0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1.0 ||
        height < 1.0)
        return {0, 0};
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

// Needs both the window and the pump in place. The limits of 1 keep a collapsed canvas from giving
// an empty screen or a division by zero.
void MatchScreen(BrowserGame& state) {
    const glm::ivec2 drawable = state.window->DrawableSize();
    const glm::ivec2 points = state.window->Size();
    Screen& screen = state.runtime.GetScreen();
    screen.width = std::max(drawable.x, 1);
    screen.height = std::max(drawable.y, 1);
    // CSS pixels are 1/96 inch by definition; a phone's are larger, but its layout asks the same.
    const float pixelsPerPoint = static_cast<float>(drawable.x) / static_cast<float>(std::max(points.x, 1));
    // A canvas 390 points wide with 1170 drawable pixels has 3 pixels per point, so 480 dpi.
    screen.dpi = 160.0f * pixelsPerPoint;
    screen.safeInsets = state.window->SafeInsets();
    state.pump->SetPointerSpace(points, drawable);
}

// The order matters: the loop is cancelled first, the application ends, and the screenshot is
// written while the renderer still works, before Shutdown.
void Finish(BrowserGame& state) {
    if (state.finished) return;
    state.finished = true;
    emscripten_cancel_main_loop();
    state.runtime.EndApplication();
    if (state.screenshot) {
        // A frame limit of 0 gets here with nothing drawn, so one frame is run for the picture.
        if (state.frames == 0) state.runtime.Frame(1.0f / 60.0f);
        std::string error;
        if (state.renderer->WriteScreenshot(*state.options.screenshot, error))
            state.runtime.GetLogger().Write(LogLevel::Info, nullptr, "screenshot written to " + state.options.screenshot->string());
        else
            state.runtime.GetLogger().Write(LogLevel::Error, nullptr, "the screenshot could not be written: " + error);
    }
    state.renderer->Shutdown();
    state.runtime.GetLogger().Write(LogLevel::Info, nullptr, "the game has ended");
}

void RunFrame(void* argument) {
    BrowserGame& state = *static_cast<BrowserGame*>(argument);
    if (state.finished) return;
    const WindowedOptions& options = state.options;
    // Tested before the frame runs: with a limit of 3, three frames run and the following call
    // finishes.
    const bool limitReached = (options.frames && state.frames >= *options.frames) ||
                              (options.seconds && PlatformSeconds() - state.start >= *options.seconds);
    if (limitReached || state.runtime.GetApplication().quitRequested) return Finish(state);

    const PumpedEvents events = state.pump->Drain();
    // Draining may itself deliver a quit request, and no further frame should run after it.
    if (state.runtime.GetApplication().quitRequested) return Finish(state);
    if (state.runtime.GetApplication().inBackground) {
        // Moving `last` along keeps the time spent in the background out of the next step.
        state.last = PlatformSeconds();
        return;
    }
    // SDL follows the canvas, whose size the page's style sets (a turned phone, a resized window).
    if (events.resized && !state.screenshot) MatchScreen(state);

    const double now = PlatformSeconds();
    // After a stall of 2 s the game advances only 0.25 s, and a clock that went backwards gives 0.
    const float step = state.screenshot ? 1.0f / 60.0f : static_cast<float>(std::clamp(now - state.last, 0.0, 0.25));
    state.last = now;
    // A screenshot's frames are not for the eye: several to an animation frame, the last shown.
    const int64_t batch = state.screenshot ? std::min<int64_t>(kScreenshotFramesPerCall, options.frames.value_or(1) - state.frames) : 1;
    try {
        // A screenshot of 25 frames runs 10, 10 and 5 per call. With no frame count the batch
        // drops to 0 after the first frame, and the lower limit of 1 keeps the run going until
        // another limit ends it.
        for (int64_t i = 0; i < std::max<int64_t>(batch, 1); ++i) {
            state.runtime.Frame(step);
            ++state.frames;
        }
    } catch (const std::exception& failure) {
        // The exception stops here, since no caller in the browser's callback could handle it; the
        // game still ends through Finish.
        state.runtime.GetLogger().Write(LogLevel::Error, nullptr, std::string("the game stopped: ") + failure.what());
        return Finish(state);
    }
    const glm::ivec2 drawable = state.window->DrawableSize();
    state.renderer->Present(drawable.x, drawable.y);
}

// A hidden page gets no animation frames, so the background cannot wait for the next one.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* argument) {
    BrowserGame& state = *static_cast<BrowserGame*>(argument);
    if (state.finished) return EM_FALSE;
    const bool hidden = event->hidden != 0;
    // A key or finger lifted while the page is hidden may never be reported, so everything held is
    // let go before the background begins.
    if (hidden) Input::Of(state.runtime).ReleaseAll();
    state.runtime.SetApplicationInBackground(hidden);
    // The time away is no frame's time.
    state.last = PlatformSeconds();
    return EM_FALSE;
}

}  // namespace

// Returns false with `error` set when the window can't be opened or the renderer throws; the
// unique_ptr then frees the half-built state.
bool RunInBrowser(Runtime& runtime, const WindowedOptions& options, std::string& error) {
    auto state = std::make_unique<BrowserGame>(runtime, options);
    state->screenshot = options.screenshot.has_value();
    const glm::ivec2 canvas = CanvasPoints();
    WindowOptions windowOptions;
    windowOptions.title = options.title;
    // Width and height fall back separately to the options; a screenshot takes both from there
    // whatever the canvas measures.
    windowOptions.width = state->screenshot || canvas.x <= 0 ? options.width : canvas.x;
    windowOptions.height = state->screenshot || canvas.y <= 0 ? options.height : canvas.y;
    windowOptions.context = GlContext::Es;
    state->window = Window::Open(windowOptions, error);
    if (!state->window) return false;

    Input& input = Input::Of(runtime);
    EventSystem::Of(runtime);
    state->pump = std::make_unique<EventPump>(runtime);
    if (state->screenshot) {
        // The picture has exactly the size asked for, as the desktop's has.
        runtime.GetScreen().width = options.width;
        runtime.GetScreen().height = options.height;
        runtime.GetScreen().safeInsets = options.safeInsets;
        state->pump->SetPointerSpace(state->window->Size(), state->window->DrawableSize());
    } else {
        MatchScreen(*state);
    }
    // A phone's browser has touch whether or not a finger has landed yet.
    input.SetTouchSupported(state->window->HasTouch() || EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }));
    try {
        // Comes after Window::Open, which makes the GL context current.
        state->renderer = &runtime.AddSystem<Renderer>(runtime);
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
    // The clock starts after the setup, so loading counts neither towards the first step nor
    // towards the `seconds` limit.
    state->start = state->last = PlatformSeconds();
    // Ownership is given up on purpose: the callbacks keep this raw pointer, and the state must
    // not be tied to this function's stack.
    game = state.release();
    emscripten_set_visibilitychange_callback(game, EM_FALSE, OnVisibilityChange);
    // The browser's own pace (its display's refresh), then back to the page: nothing after this
    // runs, and main's stack stays as it is for the frames to use.
    emscripten_set_main_loop_arg(RunFrame, game, 0, 1);
    return true;
}

}  // namespace Engine

extern "C" {

// A double reaches JavaScript as a plain number, which a 64-bit integer would not.
EMSCRIPTEN_KEEPALIVE double tolvane_frames() { return Engine::game ? static_cast<double>(Engine::game->frames) : 0.0; }

EMSCRIPTEN_KEEPALIVE int tolvane_in_background() {
    return Engine::game && Engine::game->runtime.GetApplication().inBackground ? 1 : 0;
}

// The answer lives in a static string, so the pointer is good only until the next call; copy the
// text before asking again.
EMSCRIPTEN_KEEPALIVE const char* tolvane_button_rect(const char* name) {
    static std::string answer;
    answer.clear();
    if (!Engine::game || !name) return answer.c_str();
    Engine::BrowserGame& state = *Engine::game;
    for (Engine::Button* button : state.runtime.FindObjectsOfType<Engine::Button>()) {
        // Objects may share a name: hidden or unusable ones are passed over, and the first that
        // qualifies is the answer.
        if (button->GetGameObject().Name() != name || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const auto* rect = button->GetGameObject().GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        // Drawable pixels from the bottom-left to CSS pixels from the top-left.
        const auto corners = rect->GetWorldCorners();
        const glm::ivec2 drawable = state.window->DrawableSize();
        const float scale = static_cast<float>(std::max(state.window->Size().x, 1)) / static_cast<float>(std::max(drawable.x, 1));
        // Corners 0 and 2 are taken as opposite ones; min and max keep the size positive for a
        // mirrored rectangle.
        const float left = std::min(corners[0].x, corners[2].x), right = std::max(corners[0].x, corners[2].x);
        const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
        // With 800 by 1200 drawable pixels on a canvas 400 points wide the scale is 0.5. A button
        // from x 100 to 300 and y 200 to 260 gives 50, (1200 - 260) * 0.5 = 470, 100 and 30, each
        // printed with six decimals.
        answer = std::to_string(left * scale) + " " + std::to_string((static_cast<float>(drawable.y) - top) * scale) + " " +
                 std::to_string((right - left) * scale) + " " + std::to_string((top - bottom) * scale);
        break;
    }
    return answer.c_str();
}

}  // extern "C"

#else

namespace Engine {

// Lets callers compile and link on other platforms and reports the reason as an ordinary failure.
bool RunInBrowser(Runtime&, const WindowedOptions&, std::string& error) {
    error = "the browser's loop runs only in a browser build";
    return false;
}

}  // namespace Engine

#endif
