/*
 * Checks that the tween shortcuts for transforms, interface elements, images and animators change
 * the right property, reach their ends and belong to the object they were started on. Each test
 * starts a tween, advances the runtime in quarter-second frames and compares the property partway
 * and at the end. With the linear ease set by the fixture, a one-second tween takes four frames
 * and stands exactly halfway after two. The last test covers what ends a tween early: deactivating
 * the game component it is tied to.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/animation/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TolvaneBehaviour.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>

namespace {

using Engine::Ease;
using Engine::TweenShortcuts;
using Engine::TweenSystem;

class TweenShortcutsTest : public ::testing::Test {
protected:
    // Declared first because the three references below are taken from it while the fixture is
    // being constructed.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    TweenSystem& tweens = TweenSystem::Of(runtime);
    Engine::GameObject& object = runtime.CreateGameObject("Animated");
    Engine::Transform& transform = object.GetTransform();

    // The system's own default ease is curved; with a linear one the expected values can be worked
    // out by hand.
    void SetUp() override { tweens.SetDefaultEase(Ease::Linear); }
    // A quarter of a second is exact in binary, so the frames add up without error and tests may
    // compare with ==.
    void Frames(int count) { TestSupport::RunFrames(runtime, count, 0.25f); }
};

TEST_F(TweenShortcutsTest, TransformShortcutsReachTheirEndsAndAreTiedToTheTransform) {
    Engine::GameObject& parent = runtime.CreateGameObject("Parent");
    // An offset parent separates world from local values: Move to world x = 12 must leave the
    // local x at 2, so a shortcut that mixed up the two would miss its end.
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    transform.SetParent(&parent.GetTransform(), false);

    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<bool()> arrived;
    };
    const glm::quat turned = Engine::Rotation::FromEuler({0.0f, 90.0f, 0.0f});
    // The cases share one transform and each starts where the one before ended, so their order
    // matters. LocalRotate goes back to no rotation and has a way to go only because Rotate has
    // just turned the transform by 90 degrees.
    const Case cases[] = {
        {"Move", [&] { TweenShortcuts::Move(transform, {12.0f, 1.0f, 0.0f}, 1.0f); },
         [&] { return transform.Position() == glm::vec3{12.0f, 1.0f, 0.0f}; }},
        {"LocalMove", [&] { TweenShortcuts::LocalMove(transform, {0.0f, 0.0f, 3.0f}, 1.0f); },
         [&] { return transform.LocalPosition() == glm::vec3{0.0f, 0.0f, 3.0f}; }},
        {"Scale", [&] { TweenShortcuts::Scale(transform, 2.0f, 1.0f); },
         [&] { return transform.LocalScale() == glm::vec3{2.0f}; }},
        {"Rotate", [&] { TweenShortcuts::Rotate(transform, turned, 1.0f); },
         [&] { return Engine::Rotation::Angle(transform.Rotation(), turned) < 0.01f; }},
        {"LocalRotate", [&] { TweenShortcuts::LocalRotate(transform, glm::quat{1, 0, 0, 0}, 1.0f); },
         [&] { return Engine::Rotation::Angle(transform.LocalRotation(), glm::quat{1, 0, 0, 0}) < 0.01f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        // One tween while running and none after its end shows both that the shortcut tied it to
        // the transform and that a finished tween is let go.
        EXPECT_EQ(tweens.CountOf(transform), 1);
        Frames(2);
        // Half the time has passed; arriving already would mean that the duration was ignored.
        EXPECT_FALSE(c.arrived());
        Frames(2);
        EXPECT_TRUE(c.arrived());
        EXPECT_EQ(tweens.CountOf(transform), 0);
    }
}

TEST_F(TweenShortcutsTest, MoveFollowsTheWorldPositionHalfway) {
    transform.SetPosition({0.0f, 0.0f, 0.0f});
    TweenShortcuts::Move(transform, {4.0f, -2.0f, 8.0f}, 1.0f);
    Frames(2);
    EXPECT_EQ(transform.Position(), (glm::vec3{2.0f, -1.0f, 4.0f}));
}

// From 350 to 10 degrees is 20 degrees through zero, or 340 the other way. Halfway along the short
// path the rotation is zero; along the long one it would be 180.
TEST_F(TweenShortcutsTest, RotationTakesTheShorterWayRound) {
    transform.SetRotation(Engine::Rotation::FromEuler({0.0f, 350.0f, 0.0f}));
    TweenShortcuts::Rotate(transform, Engine::Rotation::FromEuler({0.0f, 10.0f, 0.0f}), 1.0f);
    Frames(2);
    EXPECT_NEAR(Engine::Rotation::Angle(transform.Rotation(), glm::quat{1, 0, 0, 0}), 0.0f, 0.01f);
}

TEST_F(TweenShortcutsTest, UiShortcutsMoveAnchorsScaleAndImages) {
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({100.0f, 50.0f});
    auto& image = object.AddComponent<Engine::Image>();
    image.color = {1.0f, 0.5f, 0.0f, 1.0f};
    image.fillAmount = 0.0f;

    TweenShortcuts::AnchorPosition(rect, {40.0f, -20.0f}, 1.0f);
    TweenShortcuts::Scale(rect, glm::vec3{0.5f}, 1.0f);
    TweenShortcuts::Fill(image, 1.0f, 1.0f);
    // The anchor and scale tweens belong to the rect. The fill tween belongs to the image and is
    // not counted here.
    EXPECT_EQ(tweens.CountOf(rect), 2);
    Frames(2);
    EXPECT_EQ(rect.AnchoredPosition(), (glm::vec2{20.0f, -10.0f}));
    EXPECT_EQ(rect.SizeDelta(), (glm::vec2{100.0f, 50.0f}));
    // Halfway from 1 to 0.5. The rect's scale is read back through the object's transform, while
    // its size above stays as it was.
    EXPECT_EQ(transform.LocalScale(), glm::vec3{0.75f});
    EXPECT_EQ(image.fillAmount, 0.5f);
    Frames(2);
    EXPECT_EQ(rect.AnchoredPosition(), (glm::vec2{40.0f, -20.0f}));
    EXPECT_EQ(image.fillAmount, 1.0f);
}

TEST_F(TweenShortcutsTest, FadeChangesOnlyTheAlpha) {
    auto& image = object.AddComponent<Engine::Image>();
    image.color = {1.0f, 0.5f, 0.0f, 1.0f};
    TweenShortcuts::Fade(image, 0.0f, 1.0f);
    Frames(1);
    image.color.r = 0.2f;  // someone else tints it meanwhile
    // The red set in between must survive the next step, so a fade has to write alpha into the
    // current colour and not restore one remembered from its start.
    Frames(1);
    EXPECT_EQ(image.color, (Engine::Color{0.2f, 0.5f, 0.0f, 0.5f}));
    Frames(2);
    EXPECT_EQ(image.color, (Engine::Color{0.2f, 0.5f, 0.0f, 0.0f}));

    // Unlike Fade, this moves all four channels, starting from the colour left by the fade:
    // halfway from (0.2, 0.5, 0, 0) to (0, 0, 1, 1).
    TweenShortcuts::ColorTo(image, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f);
    Frames(2);
    EXPECT_EQ(image.color, (Engine::Color{0.1f, 0.25f, 0.5f, 0.5f}));
}

TEST_F(TweenShortcutsTest, AnimatorFloatTweensItsNamedParameter) {
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetFloat("Speed", 4.0f);
    // Half a second is two frames, so the first one lands midway between 4 and 20, at 12.
    TweenShortcuts::Float(animator, "Speed", 20.0f, 0.5f);
    Frames(1);
    EXPECT_EQ(animator.GetFloat("Speed"), 12.0f);
    // A parameter that was never set reads as zero and is untouched by the tween of another name.
    EXPECT_EQ(animator.GetFloat("Other"), 0.0f);
    Frames(1);
    EXPECT_EQ(animator.GetFloat("Speed"), 20.0f);
}

// The game's component base kills the tweens tied to the component when it deactivates.
class Pulsing : public Tolvane::Core::TolvaneBehaviour {};

TEST_F(TweenShortcutsTest, DeactivatingAGameComponentStopsItsTweensWhereTheyAre) {
    auto& pulsing = object.AddComponent<Pulsing>();
    float value = 0.0f;
    bool completed = false;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetTarget(pulsing)
        .OnComplete([&] { completed = true; });
    float unrelated = 0.0f;
    // Has no target, so it must run on to its end when the component's tweens are killed.
    tweens.To([&] { return unrelated; }, [&](float v) { unrelated = v; }, 1.0f, 1.0f);
    Frames(1);
    pulsing.Deactivate();
    EXPECT_FALSE(object.ActiveSelf());
    // More than the three frames the tween had left: it stays at 0.25 because it was killed, not
    // because time ran out, and its completion hook does not run.
    Frames(4);
    EXPECT_EQ(value, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(unrelated, 1.0f);
}

}  // namespace
