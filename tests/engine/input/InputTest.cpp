/*
 * Checks how key, mouse and touch events become the state that a game reads during a frame. The
 * tests queue events between frames through calls such as PressKey, MoveMouse and BeginTouch, then
 * run a frame, and only then ask what is down, held or up. Order matters throughout: an event has
 * no effect until the next frame, and a down or up edge is gone one frame later. With touch
 * support switched on, the tests also check that a finger drives the mouse position and the
 * primary button.
 */
#include "engine/input/Input.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::KeyCode;
using Engine::TouchPhase;

// GoogleTest makes a new fixture for each test, so no key or finger carries over from one test to
// the next. The runtime is declared before input because the reference is taken from it.
class InputTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::Input& input = Engine::Input::Of(runtime);
    void Frame() { runtime.Frame(TestSupport::kFrame); }
};

TEST_F(InputTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    EXPECT_EQ(&Engine::Input::Of(runtime), &input);
    input.PressKey(KeyCode::Q);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Q)) << "applied at the next frame, not at once";
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(input.GetKey(KeyCode::Q));
    // No event is queued here, so this frame ends the down edge while the held state stays.
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(input.GetKey(KeyCode::Q));
    input.ReleaseKey(KeyCode::Q);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Q));
    EXPECT_FALSE(input.GetKey(KeyCode::Q));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Q));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsDownAndUpInOneFrameNeverHeld) {
    input.MoveMouse({30, 40});
    input.PressKey(KeyCode::Mouse0);
    input.ReleaseKey(KeyCode::Mouse0);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // Both edges are kept for the same frame although the button ends it released, so code that
    // looks only at the held state would miss the tap.
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(30, 40));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    input.PressKey(KeyCode::Alpha3);
    input.BeginTouch(1, {5, 5});
    Frame();
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha3));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheMouseFollowsTheFirst) {
    input.SetTouchSupported(true);
    std::vector<TouchPhase> phases;
    // A failed ASSERT leaves only the lambda, so the phase is not pushed and the comparison of the
    // whole list fails as well.
    auto record = [&] {
        Frame();
        ASSERT_EQ(input.TouchCount(), 1);
        phases.push_back(input.GetTouch(0).phase);
    };
    input.BeginTouch(3, {10, 20});
    record();
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    // With no event for the finger since the last frame, its phase is Stationary.
    record();
    input.MoveTouch(3, {15, 20});
    record();
    // The finger went from (10, 20) to (15, 20), which gives (5, 0).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(5, 0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(15, 20));
    input.EndTouch(3);
    record();
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended}));

    // A touch that begins and ends between two frames is still seen to begin.
    phases.clear();
    input.BeginTouch(4, {1, 1});
    input.EndTouch(4);
    record();
    record();
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

// As on phones: one finger is the pointer, the first to land while none is down.
TEST_F(InputTest, ThePrimaryButtonFollowsTheFingerThatLandedWhenNoneWasDown) {
    input.SetTouchSupported(true);
    input.BeginTouch(1, {10, 10});
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.BeginTouch(2, {50, 50});
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "a second finger presses nothing";
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 10));
    input.EndTouch(1);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0)) << "the pointer finger lifted";
    Frame();
    EXPECT_FALSE(input.GetMouseButton(0)) << "the finger left behind does not press it again";
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    input.BeginTouch(3, {70, 70});
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "not while another finger is down";
    // Finger 3 was already seen to begin in the frame above, so both fingers end in the next frame
    // and are dropped in the one after.
    input.EndTouch(2);
    input.EndTouch(3);
    Frame();
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    // A tap between two frames: down in the frame it is seen to begin, up in the next.
    input.BeginTouch(4, {5, 5});
    input.EndTouch(4);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

}  // namespace
