#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a request to stop, not as a kill: while a StopSignals lives, the
// first of them only raises a flag that the application's loop reads between frames, so the game
// ends the way closing its window does (the record saved, the settings written, the summaries
// printed). A second signal of the same kind is not caught any more: it ends a game that hangs.
//
// A program makes one first thing, before anything slow, so that a signal that comes while it
// starts up stops it cleanly too; the loops make their own inside it, which share its handlers
// and what it received. The handlers in place before the outermost are restored when it goes.

namespace Engine {

class Runtime;

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received since this was made, or 0.
    int Received() const;
    // For the loops, between frames: a received signal becomes the runtime's quit request (with
    // one log line naming it); then whether the loop must stop.
    bool ShouldStop(Runtime& runtime);
    // Its name for a log line ("SIGINT", "SIGTERM"), or an empty string.
    static const char* Name(int signal);
};

}  // namespace Engine
