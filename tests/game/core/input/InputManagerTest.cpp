/*
 * Checks how key state set on the runtime's Input becomes events that handlers can subscribe to.
 * The tests ask InputManager for the event of a key, change the key on Input and then run a frame,
 * in which the handlers are called. Initialize has to come first, because asking for an event
 * before it throws. All tests share a fixture that gives each of them a new runtime.
 */
#include "game/core/input/InputManager.h"

#include "engine/input/Input.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::KeyCode;
using Tolvane::Core::InputManager;

class InputManagerTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    // Bound to the runtime declared above it, so the order of these two members matters.
    Engine::Input& input = Engine::Input::Of(runtime);
};

TEST_F(InputManagerTest, NeedsInitializeAndCreatesOnePersistentListener) {
    EXPECT_THROW(InputManager::GetKeyDownEvent(runtime, KeyCode::Q), std::logic_error);
    InputManager::Initialize(runtime);
    auto* listener = InputManager::Listener(runtime);
    ASSERT_NE(listener, nullptr);
    // A second Initialize must keep the existing listener, for a new one would have a different
    // address.
    InputManager::Initialize(runtime);
    EXPECT_EQ(InputManager::Listener(runtime), listener);
    EXPECT_EQ(listener->GetGameObject().Name(), "InputListener");
    EXPECT_EQ(&listener->GetGameObject().GetScene(), &runtime.PersistentScene());
}

TEST_F(InputManagerTest, TheSameKeyGivesTheSameEventAndAHandlerRunsOncePerPress) {
    InputManager::Initialize(runtime);
    Engine::Event<>& first = InputManager::GetKeyDownEvent(runtime, KeyCode::Mouse0);
    Engine::Event<>& second = InputManager::GetKeyDownEvent(runtime, KeyCode::Mouse0);
    EXPECT_EQ(&first, &second);
    int presses = 0;
    second.Add([&] { ++presses; });
    runtime.Frame(TestSupport::kFrame);
    input.PressKey(KeyCode::Mouse0);
    runtime.Frame(TestSupport::kFrame);
    runtime.Frame(TestSupport::kFrame);  // held: no second key-down
    EXPECT_EQ(presses, 1);
    // Releasing and pressing again with no frame in between still counts as a new press, which
    // takes the count from 1 to 2.
    input.ReleaseKey(KeyCode::Mouse0);
    input.PressKey(KeyCode::Mouse0);
    runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(presses, 2);
}

TEST_F(InputManagerTest, WithinAFrameKeyDownsComeBeforeHeldKeysAndThoseBeforeKeyUps) {
    InputManager::Initialize(runtime);
    std::vector<std::string> order;
    // Asked for in the opposite order to the one they must be raised in.
    InputManager::GetKeyUpEvent(runtime, KeyCode::Alpha2).Add([&] { order.push_back("up 2"); });
    InputManager::GetKeyEvent(runtime, KeyCode::Alpha1).Add([&] { order.push_back("held 1"); });
    InputManager::GetKeyDownEvent(runtime, KeyCode::Q).Add([&] { order.push_back("down Q"); });
    InputManager::GetKeyDownEvent(runtime, KeyCode::Alpha7).Add([&] { order.push_back("down 7"); });
    input.PressKey(KeyCode::Alpha1);
    input.PressKey(KeyCode::Alpha2);
    runtime.Frame(TestSupport::kFrame);
    // Drops what the first frame recorded, where Alpha1 and Alpha2 went down. In the next frame
    // Alpha7 is pressed before Q, yet Q is expected first: the two follow the order in which their
    // events were asked for, not the order of the presses.
    order.clear();
    input.PressKey(KeyCode::Alpha7);
    input.PressKey(KeyCode::Q);
    input.ReleaseKey(KeyCode::Alpha2);
    runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"down Q", "down 7", "held 1", "up 2"}));
}

}  // namespace
