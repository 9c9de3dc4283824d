/*
 * Checks the simulated finger that taps controls by way of real input. Press either refuses or
 * starts a tap; each runtime frame followed by a Step then carries it on until Busy turns false,
 * and LastOutcome tells how it ended. The clicks themselves are counted by a button listener, so a
 * test can compare what the finger reports with what the button received. Every test runs once
 * with touch and once with the mouse.
 */
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Finger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

using Outcome = Engine::Finger::Outcome;

// The parameter is true for touch and false for the mouse. The tests do not branch on it, so both
// must behave alike.
class FingerTest : public ::testing::TestWithParam<bool> {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::Input& input = Engine::Input::Of(runtime);
    Engine::EventSystem& events = Engine::EventSystem::Of(runtime);
    Engine::GameObject& canvasObject = runtime.CreateGameObject("Canvas");
    Engine::Finger finger{runtime};
    int clicks = 0;

    void SetUp() override {
        // The finger member has already been constructed here, so this setting reaches the input
        // after that but before any Press.
        input.SetTouchSupported(GetParam());
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasObject.AddComponent<Engine::Canvas>();
    }
    Engine::GameObject& MakeImage(glm::vec2 centre, glm::vec2 size) {
        Engine::GameObject& object = runtime.CreateGameObject("Image", &canvasObject.GetTransform());
        object.AddComponent<Engine::RectTransform>().Set({0, 0}, centre, size);
        object.AddComponent<Engine::Image>();
        return object;
    }
    Engine::Button& MakeButton(glm::vec2 centre, glm::vec2 size) {
        auto& button = MakeImage(centre, size).AddComponent<Engine::Button>();
        button.OnClick().Add([this] { ++clicks; });
        return button;
    }
    // Frames until every control made so far has been showing long enough to take a press.
    void Settle() { TestSupport::RunFrames(runtime, 30); }
    // Frames until the tap is over; the frames it took.
    int FinishTap() {
        int frames = 0;
        // The frame comes first so that the input set so far is processed before the finger takes
        // its next step. The cap of 200 makes a tap that never ends show up as a failed
        // expectation instead of a hang.
        while (finger.Busy() && frames < 200) {
            runtime.Frame(TestSupport::kFrame);
            finger.Step();
            ++frames;
        }
        return frames;
    }
};

// Touch screens and mice alike: the click comes from the EventSystem, a frame after the finger
// went down, at the control's middle.
TEST_P(FingerTest, ATapOnAReachableControlIsDeliveredAsAClickByTheEventSystem) {
    auto& button = MakeButton({300, 200}, {120, 60});
    Settle();
    // An assertion, because without an accepted tap the steps below would have nothing to check.
    ASSERT_TRUE(finger.Press(button.GetGameObject()));
    EXPECT_EQ(clicks, 0) << "nothing happens before the frames of the tap";
    runtime.Frame(TestSupport::kFrame);
    finger.Step();
    EXPECT_TRUE(button.IsPressed()) << "down, and held for a frame";
    EXPECT_EQ(clicks, 0);
    FinishTap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(finger.LastOutcome(), Outcome::Taken);
    EXPECT_EQ(Engine::Finger::MiddleOf(button.GetGameObject()), glm::vec2(300, 200));
}

TEST_P(FingerTest, AControlATapCannotReachNowIsNotPressed) {
    auto& covered = MakeButton({300, 200}, {120, 60});
    // Spans 100 to 500 across and 0 to 400 up, which takes in the whole button, and is drawn over
    // it because it is made later.
    MakeImage({300, 200}, {400, 400});  // a panel drawn over it
    auto& disabled = MakeButton({100, 600}, {120, 60});
    disabled.SetInteractable(false);
    auto& hidden = MakeButton({600, 600}, {120, 60});
    hidden.GetGameObject().SetActive(false);
    Settle();
    for (Engine::Button* button : {&covered, &disabled, &hidden}) {
        EXPECT_FALSE(finger.Press(button->GetGameObject()));
        EXPECT_FALSE(finger.Busy());
    }
    TestSupport::RunFrames(runtime, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(finger.LastOutcome(), Outcome::None);
    // A refused press must leave no trace in the input, neither a held mouse button nor a touch,
    // whichever of the two the finger uses.
    EXPECT_FALSE(input.GetKey(Engine::KeyCode::Mouse0));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_P(FingerTest, AControlThatHasOnlyJustAppearedIsTappedOnceItHasBeenShowingAMoment) {
    auto& button = MakeButton({300, 200}, {120, 60});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(finger.Press(button.GetGameObject())) << "a tap would go nowhere yet";
    // The condition itself makes the attempt, so waiting ends with the first Press that is
    // accepted. The earlier refusals queue nothing, hence the single click below.
    EXPECT_TRUE(TestSupport::RunUntil(runtime, [&] { return finger.Press(button.GetGameObject()); }, 1.0f));
    FinishTap();
    EXPECT_EQ(finger.LastOutcome(), Outcome::Taken);
    EXPECT_EQ(clicks, 1);
}

TEST_P(FingerTest, ATapThatSomethingCoversBeforeTheFingerLandsMissesAndIsNotMadeAgain) {
    auto& button = MakeButton({300, 200}, {120, 60});
    Settle();
    ASSERT_TRUE(finger.Press(button.GetGameObject()));
    // Added after Press has accepted the tap, so the cover could not be noticed at that point. Its
    // own button has no counting listener, which keeps clicks a count for the covered button
    // alone.
    MakeImage({300, 200}, {400, 400}).AddComponent<Engine::Button>();  // appears under the finger
    FinishTap();
    EXPECT_EQ(finger.LastOutcome(), Outcome::Missed);
    EXPECT_EQ(clicks, 0) << "whatever the cover did with the tap, the button took none";
    // With the cover still in place the button is out of reach, so a new attempt is refused at
    // once.
    EXPECT_FALSE(finger.Press(button.GetGameObject()));
}

TEST_P(FingerTest, OneTapAtATimeAndTheNextOnceItIsOver) {
    auto& button = MakeButton({300, 200}, {120, 60});
    Settle();
    ASSERT_TRUE(finger.Press(button.GetGameObject()));
    // The refused call is dropped, not queued; otherwise the total below would be three.
    EXPECT_FALSE(finger.Press(button.GetGameObject())) << "the finger is still on its way";
    FinishTap();
    ASSERT_TRUE(finger.Press(button.GetGameObject()));
    FinishTap();
    EXPECT_EQ(clicks, 2);
}

TEST_P(FingerTest, AControlThatGoesAwayWithItsClickStillCountsAsTaken) {
    auto& button = MakeButton({300, 200}, {120, 60});
    // Runs after the counting listener, in the middle of the click. From then on the test asks
    // only the finger and no longer uses the button reference.
    button.OnClick().Add([&] { runtime.Destroy(button.GetGameObject()); });
    Settle();
    ASSERT_TRUE(finger.Press(button.GetGameObject()));
    FinishTap();
    EXPECT_EQ(finger.LastOutcome(), Outcome::Taken);
}

// Bool() supplies false and true, and the lambda turns them into readable suffixes for the test
// names.
INSTANTIATE_TEST_SUITE_P(TouchAndMouse, FingerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

}  // namespace
