/*
 * Checks the routines that components run as coroutines: when they resume, what ends them and how
 * they nest. A test starts one through the fixture's component, steps frames and looks at a
 * counter or trace that the routine writes through a reference. A routine runs at once up to its
 * first wait, so these already hold a value before the first frame.
 */
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Engine::Routine;
using Engine::Runtime;
using TestSupport::QuietSettings;

// Adds nothing to its base; routines just need a component to belong to.
class Host : public Engine::Component {};

// The members depend on each other in this order: the object comes from the runtime and the
// component from the object.
struct Fixture {
    Runtime runtime{QuietSettings()};
    Engine::GameObject& object = runtime.CreateGameObject("host");
    Host& host = object.AddComponent<Host>();
};

// Never ends by itself, so a test sees it stop only through its owner or handle. Counting comes
// before the wait, which is why a started routine has already counted 1.
Routine CountEvery(float seconds, int& count) {
    for (;;) {
        ++count;
        co_await Engine::WaitForSeconds{seconds};
    }
}

Routine CountEveryRealSecond(int& count) {
    for (;;) {
        ++count;
        co_await Engine::WaitForSecondsRealtime{1.0f};
    }
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenOnSchedule) {
    Fixture f;
    int count = 0;
    f.host.StartRoutine(CountEvery(1.0f, count));
    EXPECT_EQ(count, 1);
    TestSupport::RunFrames(f.runtime, 59);  // 0.983 s
    EXPECT_EQ(count, 1);
    // Two frames, not one: 61 frames are safely past the full second, whatever rounding does at
    // the 60th.
    TestSupport::RunFrames(f.runtime, 2);
    EXPECT_EQ(count, 2);
}

TEST(Routine, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeWaits) {
    Fixture f;
    int scaled = 0, real = 0;
    f.host.StartRoutine(CountEvery(1.0f, scaled));
    f.host.StartRoutine(CountEveryRealSecond(real));
    f.runtime.GetTime().SetTimeScale(0.0f);
    // Three real seconds and a spare frame against rounding: one count at the start and three more
    // make 4.
    TestSupport::RunFrames(f.runtime, 60 * 3 + 1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 4);
    EXPECT_EQ(f.runtime.GetTime().TimeSinceStart(), 0.0);
}

TEST(Routine, DeactivatingTheObjectStopsItForGood) {
    Fixture f;
    int count = 0;
    const auto handle = f.host.StartRoutine(CountEvery(0.1f, count));
    f.object.SetActive(false);
    // Stopped by the deactivation itself, before any frame runs. Activating again does not bring
    // it back.
    EXPECT_FALSE(f.host.IsRunning(handle));
    f.object.SetActive(true);
    TestSupport::RunFrames(f.runtime, 60);
    EXPECT_EQ(count, 1);
}

TEST(Routine, DisablingOnlyTheComponentLetsItRunOn) {
    Fixture f;
    int count = 0;
    f.host.StartRoutine(CountEvery(0.1f, count));
    f.host.SetEnabled(false);
    // Half a second is enough for several waits of 0.1 s; unlike an inactive object, a disabled
    // component keeps its routines.
    TestSupport::RunFrames(f.runtime, 30);
    EXPECT_GT(count, 1);
}

TEST(Routine, StoppedByHandleAndHandleEmptied) {
    Fixture f;
    int count = 0;
    auto handle = f.host.StartRoutine(CountEvery(0.1f, count));
    ASSERT_TRUE(handle);
    // Empties the caller's handle as well, so the handle cannot be const here.
    f.host.StopRoutine(handle);
    EXPECT_FALSE(handle);
    TestSupport::RunFrames(f.runtime, 30);
    EXPECT_EQ(count, 1);
    f.host.StopRoutine(handle);  // an empty handle is ignored
}

TEST(Routine, DestroyingTheOwnerEndsIt) {
    Fixture f;
    int count = 0;
    f.host.StartRoutine(CountEvery(0.1f, count));
    f.runtime.Destroy(f.object);
    // The object goes at the end of the first frame, well before the 0.1 s wait is over, so the
    // count stays at 1.
    TestSupport::RunFrames(f.runtime, 30);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(f.runtime.Routines().Count(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    Fixture f;
    Engine::LogCapture log{f.runtime};
    f.object.SetActive(false);
    int count = 0;
    // Refused with an empty handle and one error line. The body does not run even to its first
    // wait, so count stays 0.
    EXPECT_FALSE(f.host.StartRoutine(CountEvery(0.1f, count)));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
}

Routine Steps(std::vector<int>& trace, int first) {
    trace.push_back(first);
    co_await Engine::NextFrame{};
    trace.push_back(first + 1);
}

Routine Outer(std::vector<int>& trace) {
    trace.push_back(0);
    // The inner routine starts within the same step, so 10 follows 0 without a frame between.
    co_await Steps(trace, 10);
    trace.push_back(1);
    co_await Steps(trace, 20);
    trace.push_back(2);
}

TEST(Routine, AwaitingAnotherRoutineWaitsForItsEnd) {
    Fixture f;
    std::vector<int> trace;
    const auto handle = f.host.StartRoutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<int>{0, 10}));
    f.runtime.Frame(TestSupport::kFrame);
    // One frame covers the inner routine's end, the outer one going on and the next inner one's
    // start: 11, 1, 20. No frame is lost in the handover.
    EXPECT_EQ(trace, (std::vector<int>{0, 10, 11, 1, 20}));
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(trace, (std::vector<int>{0, 10, 11, 1, 20, 21, 2}));
    EXPECT_FALSE(f.host.IsRunning(handle));
}

TEST(Routine, WaitUntilGoesOnAtOnceWhenTheConditionHoldsAndChecksEveryFrameOtherwise) {
    Fixture f;
    bool open = true;
    std::vector<int> trace;
    // Passed as parameters, not captured: the lambda object is gone after this statement while the
    // routine lives on, and captures would go with it.
    f.host.StartRoutine([](bool& open, std::vector<int>& trace) -> Routine {
        co_await Engine::WaitUntil{[&] { return open; }};
        trace.push_back(1);
        open = false;
        co_await Engine::WaitUntil{[&] { return open; }};
        trace.push_back(2);
    }(open, trace));
    EXPECT_EQ(trace, (std::vector<int>{1}));
    TestSupport::RunFrames(f.runtime, 5);
    EXPECT_EQ(trace, (std::vector<int>{1}));
    open = true;
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
}

TEST(Routine, AnExceptionEndsTheRoutineWithAnErrorLine) {
    Fixture f;
    Engine::LogCapture log{f.runtime};
    f.host.StartRoutine([]() -> Routine {
        co_await Engine::NextFrame{};
        throw std::out_of_range("bad index");
    }());
    TestSupport::RunFrames(f.runtime, 3);
    ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Error)[0].find("bad index"), std::string::npos);
    // A failed routine is removed, so the later frames do not report it again.
    EXPECT_EQ(f.runtime.Routines().Count(), 0u);
}

TEST(Routine, ARoutineThatDeactivatesItsOwnObjectIsNotResumed) {
    Fixture f;
    int after = 0;
    f.host.StartRoutine([](Engine::GameObject& object, int& after) -> Routine {
        co_await Engine::NextFrame{};
        // The routine is running while its object goes inactive, so it still gets to its next
        // wait, but is not resumed from there.
        object.SetActive(false);
        co_await Engine::NextFrame{};
        ++after;
    }(f.object, after));
    TestSupport::RunFrames(f.runtime, 5);
    f.object.SetActive(true);
    TestSupport::RunFrames(f.runtime, 5);
    EXPECT_EQ(after, 0);
}

}  // namespace
