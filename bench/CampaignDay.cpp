// Whole days of the campaign, headless, as `tolvane --headless --autoplay --days N` plays them:
// the boot, the built-in player buying and fighting through the four waves of each day, the
// day's claim and the next level's load. Every iteration is a fresh process from a fresh save
// with the same seed, so the same game is played each time.
//
// BM_CampaignDay's argument: the days played per iteration from a fresh save. BM_LateDay plays one
// late day (the argument: which) from the record the same player had at its morning, made once
// per process by playing the days before it (not timed). Counters: `s_per_day`, the cost of one
// day; `x_real_time`, how many times faster than a player would see it (a headless frame is 1/60 s
// of a player's time). Later days have more and stronger zombies, so they cost more.
//
// The data folder is under the system's temporary folder (TMPDIR picks another): the save writes
// go to whatever disk that is.

#include "content/AutoplayPlayer.h"
#include "content/Game.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/java/AdOverlay.h"
#include "engine/java/DesktopAdHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr uint64_t kSeed = 7;

// A data folder of its own, emptied before every iteration, so each one starts from a fresh save.
class DataFolder {
public:
    explicit DataFolder(const std::string& purpose = "bench")
        : path(std::filesystem::temp_directory_path() / ("tolvane-" + purpose + "-" + std::to_string(::getpid()))) {
        Empty();
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    void Empty() const {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }

    const std::filesystem::path path;
};

// What the application sets up for a headless autoplay run, then the days played.
int64_t PlayDays(int days, const std::filesystem::path& folder, int daysPlayedBefore = 0) {
    Engine::RuntimeSettings settings;
    settings.dataDirectory = folder;
    settings.seed = kSeed;
    settings.consoleLog = false;
    Engine::Runtime runtime{settings};
    runtime.AddSystem<Engine::AudioSystem>(runtime, Engine::AudioOutput::Silent);
    Engine::DesktopAdHost::Configure(runtime, Engine::DesktopAdverts::On);
    Engine::AdOverlay::Install(runtime);
    const Content::GameAssets assets = Content::SetUpGame(runtime);
    Content::AutoplayPlayer& player = Content::StartAutoplay(runtime, assets, {.days = days});
    const int64_t frames = Engine::RunHeadless(runtime, {});
    if (player.Ending() != Content::AutoplayPlayer::Verdict::Played || player.Counts().daysClaimed != days)
        throw std::runtime_error("the autoplay did not play its days (after " + std::to_string(daysPlayedBefore) + ")");
    return frames;
}

void BM_CampaignDay(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    const DataFolder folder;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Empty();
        state.ResumeTiming();
        frames = PlayDays(days, folder.path);
    }
    state.counters["s_per_day"] =
        benchmark::Counter(static_cast<double>(days) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_day"] = static_cast<double>(frames) / days;
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_LateDay(benchmark::State& state) {
    const int day = static_cast<int>(state.range(0));
    const DataFolder morning{"morning"};
    PlayDays(day - 1, morning.path);
    const DataFolder folder;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Empty();
        std::filesystem::copy(morning.path, folder.path, std::filesystem::copy_options::recursive);
        state.ResumeTiming();
        frames = PlayDays(1, folder.path, day - 1);
    }
    state.counters["s_per_day"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_day"] = static_cast<double>(frames);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// One iteration each: a day costs seconds. Add --benchmark_repetitions=N for a spread.
BENCHMARK(BM_CampaignDay)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// Day 31: into the campaign's fifth zone, with its waves of hundreds.
BENCHMARK(BM_LateDay)->Arg(31)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
