// The platform's events as the engine hears them: a phone's and a desktop's life cycle, keys,
// the mouse and fingers, fed through the platform's own queue.

#include "engine/window/EventPump.h"

#include "engine/input/Input.h"

#include "support/PlatformEvents.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace TestSupport;
using Engine::KeyCode;

// Writes down what a component hears of the life cycle.
class LifeProbe final : public Engine::Component {
public:
    // Each word ends in a space, and so do the expected texts below. The order of the words is the
    // order of the calls.
    std::string heard;
    void OnApplicationFocus(bool hasFocus) override { heard += hasFocus ? "focus " : "blur "; }
    void OnApplicationPause(bool paused) override { heard += paused ? "away " : "back "; }
};

// The pump is built on the runtime, so the runtime comes first. The low-memory handler holds a
// pointer to this fixture, which must therefore stay in place while events are drained.
struct PumpFixture {
    Engine::Runtime runtime{QuietSettings()};
    Engine::EventPump pump{runtime};
    LifeProbe& probe = runtime.CreateGameObject("probe").AddComponent<LifeProbe>();
    int lowMemory = 0;
    PumpFixture() { runtime.Lifecycle().OnLowMemory.Add([this] { ++lowMemory; }); }
};

// Away and back are each heard once per change, however many events tell of it: minimized followed
// by will-enter-background gives a single away. Regained focus ends a plain minimizing, but not an
// absence that went through the background events; there did-enter-foreground ends it, and
// will-enter-foreground alone does not.
TEST(EventPump, ThePhonesLifeCycleReachesTheRuntime) {
    struct Case {
        const char* name;
        std::vector<LifeStep> steps;
        bool quit, inBackground, focused;
        const char* heard;
        int lowMemory = 0;
    };
    const Case cases[] = {
        {"quit", {kQuit}, true, false, true, ""},
        {"window closed", {kClose}, true, false, true, ""},
        {"terminating", {kTerminating}, true, false, true, ""},
        {"low memory", {kLowMemory}, false, false, true, "", 1},
        {"focus lost", {kFocusLost}, false, false, false, "blur "},
        {"going", {kWillEnterBackground}, false, true, true, "away "},
        {"gone", {kWillEnterBackground, kDidEnterBackground}, false, true, true, "away "},
        {"coming", {kWillEnterBackground, kDidEnterBackground, kWillEnterForeground}, false, true, true, "away "},
        {"back", {kWillEnterBackground, kDidEnterBackground, kWillEnterForeground, kDidEnterForeground}, false, false,
         true, "away back "},
        {"minimized", {kMinimized}, false, true, true, "away "},
        {"restored", {kMinimized, kRestored}, false, false, true, "away back "},
        {"focused again", {kMinimized, kFocusGained}, false, false, true, "away back focus "},
        // SDL on Android: minimized before going, restored after coming back, and focus may
        // return while the application is still on its way back.
        {"an advert's activity over the game",
         {kFocusLost, kMinimized, kWillEnterBackground, kDidEnterBackground, kFocusGained, kWillEnterForeground},
         false, true, true, "blur away focus "},
        {"the advert's activity gone",
         {kFocusLost, kMinimized, kWillEnterBackground, kDidEnterBackground, kFocusGained, kWillEnterForeground,
          kDidEnterForeground, kRestored},
         false, false, true, "blur away focus back "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture starts focused and in the foreground, with nothing heard yet. Drain alone
        // delivers the steps; no frame is run.
        PumpFixture f;
        Push(c.steps);
        f.pump.Drain();
        const Engine::Application& application = f.runtime.GetApplication();
        EXPECT_EQ(application.quitRequested, c.quit);
        EXPECT_EQ(application.inBackground, c.inBackground);
        EXPECT_EQ(application.focused, c.focused);
        EXPECT_EQ(f.probe.heard, c.heard);
        EXPECT_EQ(f.lowMemory, c.lowMemory);
    }
}

TEST(EventPump, KeysTheMouseAndFingersArriveInDrawablePixelsFromTheBottomLeft) {
    PumpFixture f;
    // A high-DPI window: 270 x 480 points, 540 x 960 pixels.
    f.pump.SetPointerSpace({270, 480}, {540, 960});
    Engine::Input& input = Engine::Input::Of(f.runtime);
    // The mouse is given in points from the top-left: (100, 80) doubles to (200, 160), and 960 -
    // 160 puts it at y = 800.
    PushMouseButton(true, 100, 80);
    PushKey(SDL_SCANCODE_Q, true);
    f.pump.Drain();
    f.runtime.Frame(kFrame);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(200.0f, 800.0f));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Q));

    // Fingers are given as fractions of the window, also from the top-left: 0.25 * 540 = 135 and
    // (1 - 0.75) * 960 = 240. The later move to the middle, (270, 480), therefore has a delta of
    // (135, 240).
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    f.pump.Drain();
    f.runtime.Frame(kFrame);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(135.0f, 240.0f));

    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    f.pump.Drain();
    f.runtime.Frame(kFrame);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270.0f, 480.0f));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(135.0f, 240.0f));

    // Losing focus lets go of what is held before the game hears of it.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    f.pump.Drain();
    f.runtime.Frame(kFrame);
    // Q, the mouse button and the finger were all still down and no release was pushed, so each
    // ending seen here comes from the loss of focus.
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Q));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Canceled);
}

// Each code gets its own runtime, so the Escape seen can only come from that code. The press and
// the release go into separate frames, so that each is read in the frame it belongs to.
TEST(EventPump, AndroidsBackKeyIsEscape) {
    for (const SDL_Scancode code : {SDL_SCANCODE_AC_BACK, SDL_SCANCODE_ESCAPE}) {
        PumpFixture f;
        Engine::Input& input = Engine::Input::Of(f.runtime);
        PushKey(code, true);
        f.pump.Drain();
        f.runtime.Frame(kFrame);
        EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape)) << code;
        PushKey(code, false);
        f.pump.Drain();
        f.runtime.Frame(kFrame);
        EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape)) << code;
    }
}

}  // namespace
