#pragma once
// A fresh headless runtime for one test: quiet console, settings in memory, a fixed frame step.

#include "engine/core/Runtime.h"

#include <functional>

namespace TestSupport {

inline constexpr float kFrame = 1.0f / 60.0f;

inline Engine::RuntimeSettings QuietSettings() {
    Engine::RuntimeSettings settings;
    settings.consoleLog = false;
    return settings;
}

// Runs frames of `step` seconds until `done` holds or `maxSeconds` of frames have passed.
// Returns whether `done` held.
inline bool RunUntil(Engine::Runtime& runtime, const std::function<bool()>& done, float maxSeconds,
                     float step = kFrame) {
    for (float elapsed = 0.0f; elapsed < maxSeconds; elapsed += step) {
        if (done()) return true;
        runtime.Frame(step);
    }
    return done();
}

inline void RunFrames(Engine::Runtime& runtime, int frames, float step = kFrame) {
    for (int i = 0; i < frames; ++i) runtime.Frame(step);
}

}  // namespace TestSupport
