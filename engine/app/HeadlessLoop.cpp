#include "engine/app/HeadlessLoop.h"

#include "engine/app/StopSignals.h"

namespace Engine {

int64_t RunHeadless(Runtime& runtime, const HeadlessOptions& options) {
    StopSignals signals;
    int64_t frames = 0;
    double clock = 0.0;
    // Counted on its own clock rather than game time, so that a paused game (time scale 0) still ends.
    for (;;) {
        if (signals.ShouldStop(runtime)) break;
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && clock + 1e-9 >= *options.seconds) break;
        runtime.Frame(options.frameStep);
        ++frames;
        clock += options.frameStep;
    }
    runtime.EndApplication();
    return frames;
}

}  // namespace Engine
