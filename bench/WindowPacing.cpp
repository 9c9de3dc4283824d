// The windowed loop's pacing at 60 frames a second, with a scene that costs next to nothing, so
// what is left is the loop's own way of waiting: the CPU it takes per frame (the whole process's,
// drawing included) and how evenly frames begin. Needs a display (xvfb-run will do).
//
// Counters, leaving out the first second (the window settles in): `fps`; `jitter_ms`, the largest
// distance of a frame's interval from the mean one, and `jitter_p99_ms`, the distance that 99 in
// a hundred intervals keep within; `loop_cpu_ms`, the loop thread's CPU time per frame, and
// `process_cpu_ms`, the whole process's (a software renderer's threads included).

#include "engine/core/Runtime.h"
#include "engine/window/Window.h"
#include "engine/window/WindowedLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr double kSeconds = 4.0;
constexpr size_t kFirstFrames = 60;  // the window settles in

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameStart {
    double at, threadCpu, processCpu;
};

// Notes when each frame began, in the platform's clock, and the CPU time spent by then.
class FrameClock final : public Engine::Component {
public:
    std::vector<FrameStart>* starts = nullptr;
    void Update() override {
        starts->push_back({Engine::PlatformSeconds(), CpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                           CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)});
    }
};

void BM_WindowPacing(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<FrameStart> starts;
        Engine::RuntimeSettings settings;
        settings.consoleLog = false;
        Engine::Runtime runtime{settings};
        runtime.CreateGameObject("Clock").AddComponent<FrameClock>().starts = &starts;
        Engine::WindowedOptions options;
        options.seconds = kSeconds;
        options.width = 270;
        options.height = 480;
        std::string error;
        if (!Engine::RunWindowed(runtime, options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (starts.size() < kFirstFrames + 10) {
            state.SkipWithError("too few frames");
            return;
        }
        const FrameStart& first = starts[kFirstFrames];
        const FrameStart& last = starts.back();
        const double frames = static_cast<double>(starts.size() - 1 - kFirstFrames);
        const double mean = (last.at - first.at) / frames;
        std::vector<double> off;
        for (size_t i = kFirstFrames + 1; i < starts.size(); ++i) off.push_back(std::abs(starts[i].at - starts[i - 1].at - mean));
        std::sort(off.begin(), off.end());
        state.counters["fps"] = 1.0 / mean;
        state.counters["jitter_ms"] = off.back() * 1000.0;
        state.counters["jitter_p99_ms"] = off[off.size() * 99 / 100] * 1000.0;
        state.counters["loop_cpu_ms"] = (last.threadCpu - first.threadCpu) * 1000.0 / frames;
        state.counters["process_cpu_ms"] = (last.processCpu - first.processCpu) * 1000.0 / frames;
    }
}

BENCHMARK(BM_WindowPacing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
