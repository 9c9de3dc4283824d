#pragma once
// The runtime's clocks. Game time follows the time scale (0 while paused); unscaled time does not.
// Headless, unscaled time advances by the fixed frame step, so runs are reproducible.

#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;   // seconds per physics step
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // a long hitch advances game time by at most this

    // Seconds of game time since the runtime started (scaled).
    double TimeSinceStart() const { return time; }
    // Seconds of unscaled time since the runtime started.
    double UnscaledTime() const { return unscaledTime; }
    // Seconds of game time of this frame; inside a fixed step, the fixed step.
    float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    double FixedTime() const { return fixedTime; }
    float TimeScale() const { return timeScale; }
    // Frames begun since the runtime started; the first frame is 1.
    int64_t FrameCount() const { return frameCount; }
    bool InFixedStep() const { return inFixedStep; }

    // 0 freezes game time, physics and scaled waits; must not be negative.
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }

private:
    friend class Runtime;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Engine
