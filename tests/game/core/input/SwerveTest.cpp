/*
 * Checks how a pointer drag becomes an anchor, a current point and rates between them, for the
 * mouse and for touch. Press, Drag and Release each change the input and then run one frame, and
 * the handlers that Make attaches write to a shared event list whose order the tests compare. A
 * Swerve keeps its anchor and limits the point, while a FloatingSwerve keeps the point and pulls
 * the anchor along. The touch tests drive the input directly, so they can run frames in which
 * nothing moves.
 */
#include "game/core/input/FloatingSwerve.h"
#include "game/core/input/Swerve.h"

#include "engine/input/Input.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::KeyCode;
using Tolvane::Core::FloatingSwerve;
using Tolvane::Core::Swerve;

class SwerveTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::Input& input = Engine::Input::Of(runtime);
    std::vector<std::string> events;

    template <class T>
    T& Make(float size) {
        auto& swerve = runtime.CreateGameObject("Swerve").AddComponent<T>();
        // Replaces the default, which depends on the screen width, so that the expected numbers
        // hold for whatever screen the runtime has.
        swerve.Size = size;
        swerve.OnStart.Add([this] { events.push_back("start"); });
        swerve.OnSwerve.Add([this] { events.push_back("swerve"); });
        swerve.OnRelease.Add([this] { events.push_back("release"); });
        return swerve;
    }
    // The pointer moves before the key goes down, so the frame that sees the press already finds
    // it at the place meant as the anchor.
    void Press(glm::vec2 at) {
        input.MoveMouse(at);
        input.PressKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
    }
    void Drag(glm::vec2 to) {
        input.MoveMouse(to);
        runtime.Frame(TestSupport::kFrame);
    }
    void Release() {
        input.ReleaseKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
    }
};

TEST_F(SwerveTest, ClampsThePointToSizeFromTheAnchor) {
    auto& swerve = Make<Swerve>(500.0f);
    Press({100, 100});
    EXPECT_EQ(swerve.AnchorPosition(), glm::vec2(100, 100));
    // The pointer is now 800 right of the anchor, but Size is 500: the point stops at 100 + 500 =
    // 600 and XRate is 500 / 500 = 1.
    Drag({900, 100});
    EXPECT_EQ(swerve.AnchorPosition(), glm::vec2(100, 100));
    EXPECT_EQ(swerve.MousePosition(), glm::vec2(600, 100));
    EXPECT_FLOAT_EQ(swerve.XRate(), 1.0f);
    EXPECT_FLOAT_EQ(swerve.YRate(), 0.0f);
    EXPECT_FLOAT_EQ(swerve.Rate(), 1.0f);
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "swerve", "release"}));
}

TEST_F(SwerveTest, FloatingSwerveDragsItsAnchorBehindThePointer) {
    auto& swerve = Make<FloatingSwerve>(500.0f);
    Press({100, 100});
    // The pointer is 800 from the anchor, so the anchor follows until 500 are left: 900 - 500 =
    // 400.
    Drag({900, 100});
    EXPECT_EQ(swerve.AnchorPosition(), glm::vec2(400, 100));
    EXPECT_EQ(swerve.MousePosition(), glm::vec2(900, 100));
    EXPECT_FLOAT_EQ(swerve.XRate(), 1.0f);
    // Back towards the anchor: within Size the anchor stays where it was dragged to.
    Drag({600, 100});
    EXPECT_EQ(swerve.AnchorPosition(), glm::vec2(400, 100));
    // From the dragged anchor the pointer is 600 - 400 = 200 away, and 200 / 500 = 0.4.
    EXPECT_FLOAT_EQ(swerve.XRate(), 0.4f);
}

TEST_F(SwerveTest, ADragThatNeverLeavesTheAnchorReportsNoDifference) {
    auto& swerve = Make<Swerve>(500.0f);
    Press({250, 300});
    // A drag of length zero is the edge case for a rate: a division of zero by zero would give
    // NaN, which fails these comparisons.
    for (int i = 0; i < 3; ++i) {
        Drag({250, 300});
        EXPECT_EQ(swerve.Difference(), glm::vec2(0, 0));
        EXPECT_FLOAT_EQ(swerve.Rate(), 0.0f);
    }
    Release();
    EXPECT_EQ(swerve.Difference(), glm::vec2(0, 0));
}

TEST_F(SwerveTest, SizeDefaultsToTwiceTheScreenWidth) {
    // Set before the component is added, because Size is read straight afterwards with no frame in
    // between: 2 * 720 = 1440.
    runtime.GetScreen().width = 720;
    auto& swerve = runtime.CreateGameObject("Swerve").AddComponent<Swerve>();
    EXPECT_FLOAT_EQ(swerve.Size, 1440.0f);
}

TEST_F(SwerveTest, OnTouchDevicesFollowsTouchZeroAndIgnoresTheMouse) {
    input.SetTouchSupported(true);
    auto& swerve = Make<Swerve>(500.0f);
    // The mouse alone does nothing on a touch device.
    Press({10, 10});
    Release();
    EXPECT_TRUE(events.empty());

    // The finger id is 7 on purpose: the swerve has to take the first touch there is, not one
    // whose id is 0.
    input.BeginTouch(7, {100, 200});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(swerve.AnchorPosition(), glm::vec2(100, 200));
    runtime.Frame(TestSupport::kFrame);  // stationary: still dragging
    input.MoveTouch(7, {150, 200});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(swerve.MousePosition(), glm::vec2(150, 200));
    input.EndTouch(7);
    runtime.Frame(TestSupport::kFrame);
    runtime.Frame(TestSupport::kFrame);  // no touch any more: nothing
    // Five frames give four events: begin, stationary, moved and end raise one each, and the last
    // frame raises none.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "swerve", "swerve", "release"}));
}

// On a phone a second finger may rest while the first drags; lifting the first must not make the
// drag jump to the second.
TEST_F(SwerveTest, WhenTheFirstFingerLiftsTheOneLeftDownCarriesOnFromWhereItIs) {
    input.SetTouchSupported(true);
    auto& swerve = Make<Swerve>(500.0f);
    input.BeginTouch(1, {100, 100});
    runtime.Frame(TestSupport::kFrame);
    input.MoveTouch(1, {150, 100});
    input.BeginTouch(2, {400, 300});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(swerve.Difference(), glm::vec2(50, 0)) << "the second finger changes nothing";
    // The first frame after this ends the drag with a release, and the second starts a new one at
    // (400, 300), where finger 2 rests. Had the old anchor (100, 100) been kept, the difference
    // would jump to (300, 200) instead of being zero.
    input.EndTouch(1);
    runtime.Frame(TestSupport::kFrame);
    runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(swerve.AnchorPosition(), glm::vec2(400, 300));
    EXPECT_EQ(swerve.Difference(), glm::vec2(0, 0));
    input.MoveTouch(2, {420, 300});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(swerve.Difference(), glm::vec2(20, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "swerve", "release", "start", "swerve"}));
}

}  // namespace
