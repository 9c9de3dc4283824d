// The runtime's side of the application's life cycle: frozen in the background, the settings on
// disk at every moment the process may end.

#include "engine/core/Runtime.h"

#include "support/Program.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using TestSupport::kFrame;

// Counts its updates, which shows whether a frame reached the components at all.
class Ticker final : public Engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(ApplicationLifecycle, InTheBackgroundFramesDoNothingAndTheGameComesBackAsItWas) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Ticker& ticker = runtime.CreateGameObject("ticker").AddComponent<Ticker>();
    runtime.GetTime().SetTimeScale(2.0f);
    TestSupport::RunFrames(runtime, 10);
    // A copy, not a reference: a reference would follow the running clock and the comparisons
    // below would compare it with itself.
    const Engine::Time before = runtime.GetTime();
    const int updatesBefore = ticker.updates;

    runtime.SetApplicationInBackground(true);
    // The clocks are compared exactly afterwards, so even one of these frames advancing them
    // slightly would fail the test.
    TestSupport::RunFrames(runtime, 600);
    EXPECT_EQ(runtime.GetTime().FrameCount(), before.FrameCount());
    EXPECT_EQ(runtime.GetTime().TimeSinceStart(), before.TimeSinceStart());
    EXPECT_EQ(runtime.GetTime().UnscaledTime(), before.UnscaledTime());
    EXPECT_EQ(ticker.updates, updatesBefore);

    runtime.SetApplicationInBackground(false);
    runtime.Frame(kFrame);
    EXPECT_EQ(ticker.updates, updatesBefore + 1);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 2.0f) << "the time scale is the game's own";
    // One frame at time scale 2 adds 2 * kFrame. The 600 frames spent in the background are not
    // caught up on return.
    EXPECT_NEAR(runtime.GetTime().TimeSinceStart(), before.TimeSinceStart() + 2.0 * kFrame, 1e-6);
}

// In each case the handler changes a setting during the moment itself, so the write to disk has to
// come after the handlers have run.
TEST(ApplicationLifecycle, EveryMomentTheProcessMayEndPutsTheSettingsOnDisk) {
    struct Case {
        const char* name;
        std::function<void(Engine::Runtime&)> moment;
    };
    const Case cases[] = {
        {"focus lost", [](Engine::Runtime& r) { r.SetApplicationFocus(false); }},
        {"background", [](Engine::Runtime& r) { r.SetApplicationInBackground(true); }},
        {"low memory", [](Engine::Runtime& r) { r.ReportLowMemory(); }},
        {"end", [](Engine::Runtime& r) { r.EndApplication(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps a file written by an earlier one from satisfying the check.
        TestSupport::ScratchFolder folder{"lifecycle"};
        Engine::RuntimeSettings settings = TestSupport::QuietSettings();
        settings.dataDirectory = folder.Path();
        Engine::Runtime runtime{settings};
        int heard = 0;
        // What a handler stores reaches the disk too.
        const auto store = [&] { runtime.Settings().SetInt("heard", ++heard); };
        // All four events store through the same counter, so a count of 1 also shows that a moment
        // raises one of them, once.
        runtime.Lifecycle().OnFocusChanged.Add([&](bool) { store(); });
        runtime.Lifecycle().OnBackgroundChanged.Add([&](bool) { store(); });
        runtime.Lifecycle().OnLowMemory.Add(store);
        runtime.Lifecycle().OnQuitting.Add(store);
        runtime.Frame(kFrame);  // settings are otherwise written a second after a change
        c.moment(runtime);
        EXPECT_EQ(heard, 1);
        // No frame runs between the moment and this read, so the file must already be written when
        // the call returns.
        EXPECT_NE(TestSupport::ReadText(folder.Path() / "settings.json").find("\"heard\": 1"), std::string::npos);
    }
}

// Only a real change is announced. Going true, true, false, false makes two background events, and
// ending twice makes one quitting event.
TEST(ApplicationLifecycle, TheApplicationEndsOnceAndRepeatedChangesAreNotHeardAgain) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    int quitting = 0, background = 0;
    runtime.Lifecycle().OnQuitting.Add([&] { ++quitting; });
    runtime.Lifecycle().OnBackgroundChanged.Add([&](bool) { ++background; });
    runtime.EndApplication();
    runtime.EndApplication();
    EXPECT_EQ(quitting, 1);
    runtime.SetApplicationInBackground(true);
    runtime.SetApplicationInBackground(true);
    runtime.SetApplicationInBackground(false);
    runtime.SetApplicationInBackground(false);
    EXPECT_EQ(background, 2);
}

}  // namespace
