/*
 * Passes control between nested routines and records in their shared state what the innermost one
 * waits for.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    auto& promise = finished.promise();
    auto& state = *promise.state;
    // A child that ended normally hands control straight to the routine awaiting it. With a
    // failure stored, the parent is not resumed and the whole stack counts as done.
    if (promise.continuation && !state.failure) {
        state.leaf = promise.continuation;
        return promise.continuation;
    }
    state.done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (state) state->failure = std::current_exception();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

namespace RoutineDetail {

void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineState::Wait wait, double seconds,
             std::function<bool()> condition) {
    auto& state = *h.promise().state;
    const Time& time = state.scheduler->GetRuntime().GetTime();
    state.leaf = h;
    state.wait = wait;
    state.condition = std::move(condition);
    // Due compares this number with the current frame, so even a wait of zero seconds resumes in a
    // later frame at the earliest.
    state.suspendedInFrame = time.FrameCount();
    if (wait == RoutineState::Wait::GameSeconds) state.resumeAt = time.TimeSinceStart() + seconds;
    if (wait == RoutineState::Wait::RealSeconds) state.resumeAt = time.UnscaledTime() + seconds;
}

}  // namespace RoutineDetail

}  // namespace Engine
