// The game: boots, loads the first level and plays in a window; headless with --headless. The
// same body runs as the desktop executable and as the phone's library (engine/entry).

#include "app/tolvane/CommandLine.h"

#include "content/AutoplayPlayer.h"
#include "content/Game.h"

#include "game/progression/ZoneManager.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/entry/ProgramEntry.h"
#include "engine/io/AtomicFile.h"
#include "engine/java/AdOverlay.h"
#include "engine/java/DesktopAdHost.h"
#include "engine/net/Network.h"
#include "engine/platform/DataDirectory.h"
#include "engine/ui/SafeAreaPreview.h"
#include "engine/window/WindowedLoop.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Returns `code` so that a caller can print and leave in one statement. ProgramMain passes 2 for a
// bad command line, 3 and 4 for two of the autoplay's verdicts, and 1 for its other failures.
int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "tolvane: %s\n", message.c_str());
    return code;
}

// `On` leaves the switch by `break` instead of returning, so the last line gives every path a
// value.
Engine::DesktopAdverts DesktopAdverts(App::Ads ads) {
    switch (ads) {
        case App::Ads::Off: return Engine::DesktopAdverts::Off;
        case App::Ads::Unfilled: return Engine::DesktopAdverts::Unfilled;
        case App::Ads::On: break;
    }
    return Engine::DesktopAdverts::On;
}

}  // namespace

// The campaign starts again from its first day after its last: days asked for beyond it would be
// played twice without a word.
void WarnOfDaysPastTheCampaign(const ZoneManager& zones, int32_t days) {
    int64_t held = 0;
    for (const int32_t length : zones.zoneLengths) held += length;
    // The first day played counts too, hence the minus one: from day 10, 3 days end on day 12. In
    // a campaign of 12 days that stays silent, while 4 days end on day 13 and warn. The cast comes
    // before the addition, so a huge --days cannot overflow 32 bits.
    const int64_t last = static_cast<int64_t>(zones.Day) + days - 1;
    // With no zone lengths the sum is 0 and there is no last day to compare with, so nothing is
    // printed.
    if (held > 0 && last > held)
        std::fprintf(stderr,
                     "tolvane: warning: --days %d from day %d goes past the campaign's last day, %lld; the days "
                     "after it start the campaign again from day 1\n",
                     days, zones.Day, static_cast<long long>(held));
}

int ProgramMain(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const App::ParseResult parsed = App::ParseCommandLine(arguments);
    // Tested before --help: a faulty command line gets the usage on stderr and status 2 even when
    // it also asks for help.
    if (!parsed.error.empty()) return Fail(parsed.error + "\n\n" + App::Usage(), 2);
    const App::Options& options = parsed.options;
    if (options.help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    const auto dataDirectory = Engine::ResolveDataDirectory(options.dataDirectory, error);
    if (!dataDirectory) return Fail(error, 1);

    try {
        Engine::RuntimeSettings settings;
        settings.dataDirectory = *dataDirectory;
        if (options.seed) settings.seed = *options.seed;
        Engine::Runtime runtime{settings};
        // Sound only where someone listens; headless runs and screenshots stay silent.
        const bool audible = !options.headless && !options.screenshot;
        runtime.AddSystem<Engine::AudioSystem>(runtime, audible ? Engine::AudioOutput::Device : Engine::AudioOutput::Silent);
        Engine::Network::SetOffline(runtime, options.offline);
        Engine::DesktopAdHost::Configure(runtime, DesktopAdverts(options.ads));
        Engine::AdOverlay::Install(runtime);
        // Without a host to show it, --show-ad is passed over silently and the game starts as
        // usual.
        if (auto* host = Engine::DesktopAdHost::Find(runtime); host && options.showAd) {
            if (*options.showAd == App::AdPreview::Banner) host->ShowBannerNow();
            else host->ShowNow(*options.showAd == App::AdPreview::Rewarded ? Engine::AdvertKind::Rewarded
                                                                              : Engine::AdvertKind::Interstitial);
        }
        const Content::GameAssets assets = Content::SetUpGame(runtime);
        // Stays null without --autoplay, and that is how the code after the loop knows whether
        // there is an outcome to report.
        Content::AutoplayPlayer* autoplay = nullptr;
        // The report is rewritten after every wave, so a long run stopped halfway keeps its waves.
        std::string reportError;
        // Each line is flushed at once, so progress is visible during a long run even when stdout
        // is a pipe or a file.
        Content::AutoplaySettings play{.days = options.days, .print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }};
        if (options.profile) play.profile = *Content::FindAutoplayProfile(*options.profile);
        // The callback keeps references to `options` and `reportError`, so it may only run while
        // this block's locals are alive, as they are during either loop.
        if (options.report)
            play.waveEnded = [&options, &reportError](const Content::WaveReport& report) {
                // The first failure stays in `reportError` and ends the writing: one message is
                // printed, not one per wave.
                if (!reportError.empty()) return;
                if (!Engine::WriteFileAtomically(*options.report, report.ToJson(), reportError))
                    std::fprintf(stderr, "tolvane: cannot write the report: %s\n", reportError.c_str());
            };
        // Must come before the loop, since the warning counts from the day the game stands at now.
        if (options.autoplay && options.days) WarnOfDaysPastTheCampaign(assets.zoneManager, *options.days);
        if (options.autoplay) autoplay = &Content::StartAutoplay(runtime, assets, std::move(play));

        if (options.headless) {
            Engine::HeadlessOptions loop;
            loop.frames = options.frames;
            loop.seconds = options.seconds;
            Engine::RunHeadless(runtime, loop);
        } else {
            Engine::WindowedOptions loop;
            loop.width = options.windowWidth;
            loop.height = options.windowHeight;
            loop.fullscreen = options.fullscreen;
            loop.safeInsets.top = static_cast<float>(options.safeArea.top);
            loop.safeInsets.bottom = static_cast<float>(options.safeArea.bottom);
            if (options.safeArea.top > 0 || options.safeArea.bottom > 0) Engine::SafeAreaPreview::Install(runtime);
            // A screenshot without --frames is taken after a single frame. With --frames 10 it
            // comes after 10, and with neither option the loop gets no frame limit.
            loop.frames = options.screenshot && !options.frames ? std::optional<int64_t>{1} : options.frames;
            loop.seconds = options.seconds;
            loop.screenshot = options.screenshot;
            if (options.gles) loop.context = Engine::GlContext::Es;
            std::string windowError;
            if (!Engine::RunWindowed(runtime, loop, windowError)) {
                // The headless hint is left out here because the headless branch takes no
                // screenshot, so following it would not produce the picture.
                if (options.screenshot) return Fail(windowError, 1);
                return Fail(windowError + "\nto play without a screen, run: tolvane --headless", 1);
            }
        }
        if (autoplay) {
            std::fputs(autoplay->Report().c_str(), stdout);
            // Sealing comes before the last write and the wave count below, so both use the sealed
            // waves.
            autoplay->SealReport();
            if (options.report) {
                // An earlier failure skips this write through the short circuit.
                if (reportError.empty() &&
                    !Engine::WriteFileAtomically(*options.report, autoplay->Waves().ToJson(), reportError))
                    std::fprintf(stderr, "tolvane: cannot write the report: %s\n", reportError.c_str());
                // A failed report returns 1 before the verdict is looked at, so it hides statuses
                // 3 and 4.
                if (!reportError.empty()) return 1;
                std::printf("report of %zu waves written to %s\n", autoplay->Waves().Waves().size(),
                            options.report->string().c_str());
            }
            // Reached after the report is on disk, so a run that ends in one of these failures
            // still leaves its waves behind.
            switch (autoplay->Ending()) {
                case Content::AutoplayPlayer::Verdict::NothingToPlay: return Fail("the autoplay found nothing to play", 1);
                case Content::AutoplayPlayer::Verdict::Stalled:
                    return Fail("the autoplay gave up on a wave that did not end", 3);
                case Content::AutoplayPlayer::Verdict::Unreachable:
                    return Fail("the autoplay needed a control that no tap reached", 4);
                default: break;  // the days were played, to the end asked for or to a defeat
            }
        }
    } catch (const Content::DesignerDataError& failure) {
        // Handlers are tried in order, so the specific one stands first to keep its "bad game
        // data" prefix.
        return Fail(std::string("bad game data: ") + failure.what(), 1);
    } catch (const std::exception& failure) {
        return Fail(failure.what(), 1);
    }
    return 0;
}
