#pragma once
// Runs a runtime without a window: fixed frame steps, as fast as the CPU allows.

#include "engine/core/Runtime.h"

#include <cstdint>
#include <optional>

namespace Engine {

struct HeadlessOptions {
    float frameStep = 1.0f / 60.0f;       // seconds per frame
    std::optional<int64_t> frames;        // stop after this many frames
    std::optional<double> seconds;        // or after this much of the headless clock
};

// Runs frames until a limit is reached, the application asks to quit or the process is asked to
// stop (SIGINT, SIGTERM: see StopSignals), always between two frames; then ends the application
// (Runtime::EndApplication: the game saves). Returns the frames run. With no limit at all it runs
// until the application quits or is stopped.
int64_t RunHeadless(Runtime& runtime, const HeadlessOptions& options);

}  // namespace Engine
