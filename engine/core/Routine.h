#pragma once
// Routines: C++20 coroutines that run interleaved with frames on the main thread.
//
//   Engine::Routine Blink() {
//       for (;;) {
//           Toggle();
//           co_await Engine::WaitForSeconds{0.5f};   // game time: frozen while paused
//       }
//   }
//   handle = StartRoutine(Blink());                  // runs at once up to its first wait
//
// Rules:
// - A routine is owned by the component that started it. Stopping it by handle, deactivating the
//   component's object or destroying the component ends it; it is never resumed after that.
// - Waits resume in the routine phase of a later frame (after Update, before LateUpdate), never in
//   the frame in which the routine began to wait.
// - `co_await OtherRoutine()` runs the other routine to its end before going on.
// - An exception escaping a routine ends it and is logged as an error.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineState {
    enum class Wait { None, GameSeconds, RealSeconds, Condition, NextFrame };
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> leaf;  // the innermost running routine of the stack
    Wait wait = Wait::None;
    double resumeAt = 0.0;
    std::function<bool()> condition;
    int64_t suspendedInFrame = 0;
    bool done = false;
    bool stopped = false;
    std::exception_ptr failure;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> continuation;  // the routine that awaits this one

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
            auto& parentPromise = parent.promise();
            child.promise().state = parentPromise.state;
            child.promise().continuation = parent;
            parentPromise.state->leaf = child;
            return child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() const& noexcept { return {handle}; }
    ChildAwaiter operator co_await() const&& noexcept { return {handle}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

namespace RoutineDetail {
void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineState::Wait wait, double seconds,
             std::function<bool()> condition);
double Now(std::coroutine_handle<Routine::promise_type> h, bool realTime);
}  // namespace RoutineDetail

// Resumes once `Seconds` of game time have passed. Can be cached and awaited again.
struct WaitForSeconds {
    float Seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(h, RoutineState::Wait::GameSeconds, Seconds, {});
    }
    void await_resume() const noexcept {}
};

// Resumes once `Seconds` of unscaled time have passed; runs on while the game is paused.
struct WaitForSecondsRealtime {
    float Seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(h, RoutineState::Wait::RealSeconds, Seconds, {});
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it once per frame.
struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const { return Condition(); }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(h, RoutineState::Wait::Condition, 0.0, Condition);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        RoutineDetail::Suspend(h, RoutineState::Wait::NextFrame, 0.0, {});
    }
    void await_resume() const noexcept {}
};

// Names a started routine so that it can be stopped; an empty handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
