// Whole days of the campaign, headless, as `tolvane --headless --autoplay --days N` plays them:
// the boot, the built-in player buying and fighting through the four waves of each day, the
// day's claim and the next level's load. Every iteration is a fresh process from a fresh save
// with the same seed, so the same game is played each time.
//
// Argument: the days played per iteration. The counter `s_per_day` is the cost of one day; later
// days have more and stronger zombies, so the longer run costs more per day.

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
    DataFolder() : path(std::filesystem::temp_directory_path() / ("tolvane-bench-" + std::to_string(::getpid()))) {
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
int64_t PlayDays(int days, const std::filesystem::path& folder) {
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
        throw std::runtime_error("the autoplay did not play its days");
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
}

// One iteration each: a day costs seconds. Add --benchmark_repetitions=N for a spread.
BENCHMARK(BM_CampaignDay)->Arg(1)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
