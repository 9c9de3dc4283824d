#pragma once
// Runs a runtime in a window: input and life-cycle events through the EventPump, the Renderer
// drawing each frame, frames paced to the application's target frame rate
// (60 per second when it asks for the platform default).
//
// With `screenshot` set it renders `frames` frames of a fixed 1/60 s (as fast as it can, in a
// hidden window that needs no display) and writes the last one as a PNG file.

#include "engine/core/Runtime.h"
#include "engine/window/Window.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

struct WindowedOptions {
    int width = 540;   // window points
    int height = 960;
    bool fullscreen = false;
    std::optional<int64_t> frames;   // stop after this many frames
    std::optional<double> seconds;   // or after this much real time
    std::optional<std::filesystem::path> screenshot;
    std::string title = "Tolvane";
    GlContext context = GlContext::Platform;
    // Edges to keep clear as a phone's notch and gesture bar would, in window points (pixels of a
    // screenshot), on top of what the platform reports: to try such a screen on the desktop.
    ScreenInsets safeInsets;
};

// Runs until the player closes the window, a limit is reached, the application quits or the
// process is asked to stop (SIGINT, SIGTERM), always between two frames; then ends the application
// (Runtime::EndApplication: the game saves). In the background (EventPump) it runs no frames and
// only waits for the application to come back.
// Returns false with `error` when the window cannot be opened or the screenshot written.
bool RunWindowed(Runtime& runtime, const WindowedOptions& options, std::string& error);

}  // namespace Engine
