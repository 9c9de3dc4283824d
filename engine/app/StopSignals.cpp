/*
 * Turns SIGINT and SIGTERM into a quit request made between frames. The handler only stores the
 * signal's number, as little else is allowed inside one; ShouldStop, called from the loop, does
 * the logging and asks the runtime to quit. The handlers and the stored number belong to the whole
 * process.
 */
#include "engine/app/StopSignals.h"

#include "engine/core/Runtime.h"

#include <csignal>
#include <string>

namespace Engine {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t received = 0;
struct sigaction previous[2];
// StopSignals alive: the outermost installs the handlers, the ones inside it share them.
int depth = 0;

extern "C" void OnStopSignal(int signal) { received = signal; }

}  // namespace

StopSignals::StopSignals() {
    if (depth++ > 0) return;
    // Drops a signal left over from an earlier, finished use.
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Caught once: the next one takes the default way out.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    // Only the outermost puts back the handlers saved at installation.
    if (--depth > 0) return;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

int StopSignals::Received() const { return received; }

bool StopSignals::ShouldStop(Runtime& runtime) {
    // The number stays set, so the quitRequested check keeps later calls from logging and asking
    // again.
    if (const int signal = received; signal != 0 && !runtime.GetApplication().quitRequested) {
        runtime.GetLogger().Write(LogLevel::Info, nullptr,
                                  std::string(Name(signal)) + " received: the game stops after this frame");
        runtime.RequestQuit();
    }
    return runtime.GetApplication().quitRequested;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "";
    }
}

}  // namespace Engine
