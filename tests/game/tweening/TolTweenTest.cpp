/*
 * Runs tweens frame by frame in a headless runtime and checks their values, callbacks and life in
 * the manager's list. Creating a tween registers it with a manager that is made on demand and
 * belongs to the active scene; each frame the manager walks its list, advances the tweens and
 * removes those that finish. Removal during the walk makes the next tween miss a frame, which
 * several tests depend on. Later tests cover the shortcuts that bind a tween to a transform, an
 * image or a UI rectangle.
 */
#include "game/tweening/TolTween.h"
#include "game/tweening/TolTweenManager.h"

#include "engine/core/Log.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogLevel;
using Tolvane::Tweening::TolCore;
using Tolvane::Tweening::TolTween;
using Tolvane::Tweening::TolTweenManager;
using Mode = Tolvane::Tweening::TolEaseFunctions::EaseMode;

// Holds the runtime, a log capture and the one float that most tests tween.
class TolTweenTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    float value = 0.0f;

    // The tween reads and writes the value through these two lambdas, which hold the fixture by
    // pointer, so the tween must not be advanced after the fixture is gone.
    auto ValueTo(float target, float duration, bool ignoreTimeScale = false) {
        return TolTween::To(runtime, [this] { return value; }, [this](float v) { value = v; }, target, duration,
                            ignoreTimeScale);
    }
    // A quarter of a second is exact in binary, which is why many checks below can compare floats
    // for equality.
    void Frames(int count, float seconds = 0.25f) { TestSupport::RunFrames(runtime, count, seconds); }
    // Counts the registered tweens; a finished or killed tween is no longer among them.
    size_t Live() { return TolTweenManager::Tweens(runtime).size(); }
};

TEST_F(TolTweenTest, FloatTweenStepsWithQuarterSecondFramesAndEndsExactlyOnTarget) {
    int completed = 0;
    ValueTo(10.0f, 1.0f)->OnComplete([&] { ++completed; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Live(), 0u);
    // Two more frames prove that a finished tween neither runs nor calls back again.
    Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TolTweenTest, ValueIsNotWrittenAtCreation) {
    value = 3.0f;
    const auto tween = ValueTo(10.0f, 1.0f);
    EXPECT_EQ(value, 3.0f);
    // The start is read through the getter at creation, while the first write waits for a frame.
    EXPECT_EQ(tween->StaticStart(), 3.0f);
}

// Frames of 1/16 s real time; the step is the (scaled) frame delta times the time scale again.
struct TimeScaleCase {
    float timeScale;
    bool ignoreTimeScale;
    int framesToComplete;  // -1: never
};

// At scale 2 a frame of 1/16 s has a delta of 1/8 s. Multiplied by the scale again it steps 1/4 s,
// so one second takes 4 frames; with the scale ignored it steps 1/8 s and takes 8. At scale 0 both
// steps are zero and the tween does not end.
TEST_F(TolTweenTest, TimeScaleCountsTwiceUnlessIgnored) {
    const TimeScaleCase cases[] = {
        {1.0f, false, 16}, {2.0f, false, 4}, {2.0f, true, 8}, {0.5f, true, 32}, {0.0f, false, -1}, {0.0f, true, -1},
    };
    for (const TimeScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.ignoreTimeScale ? " ignored" : ""));
        runtime.GetTime().SetTimeScale(c.timeScale);
        bool completed = false;
        ValueTo(1.0f, 1.0f, c.ignoreTimeScale)->OnComplete([&] { completed = true; });
        int frames = 0;
        // The limit of 64 is above the longest finishing case of 32 frames, so reaching it counts
        // as never completing.
        while (!completed && frames < 64) {
            Frames(1, 1.0f / 16.0f);
            ++frames;
        }
        EXPECT_EQ(completed ? frames : -1, c.framesToComplete);
        TolTweenManager::Instance(runtime);  // drop what is left for the next case
        // Walks a copy, because Kill() takes the tween out of the list being read. It has to
        // happen inside this pass: killing runs the callbacks, and they write to the local
        // completed.
        for (const auto& tween : std::vector(TolTweenManager::Tweens(runtime))) tween->Kill(false);
    }
}

// Whichever of the two was set first wins, and the later call is reported and ignored. Setting the
// neutral value, Linear or false, is no conflict and logs nothing.
TEST_F(TolTweenTest, EaseAndDynamicRouteRefuseEachOther) {
    const auto dynamic = ValueTo(1.0f, 1.0f)->SetDynamicRoute(true);
    dynamic->SetEaseFunction(Mode::OutQuad);
    EXPECT_EQ(log.Count(LogLevel::Error, "Ease Function cannot be assigned to a Dynamic tween."), 1u);
    EXPECT_EQ(dynamic->Ease(), Mode::Linear);
    EXPECT_TRUE(dynamic->DynamicRoute());
    log.Clear();
    dynamic->SetEaseFunction(Mode::Linear);
    EXPECT_TRUE(log.Lines().empty());

    const auto eased = ValueTo(1.0f, 1.0f)->SetEaseFunction(Mode::InQuint);
    eased->SetDynamicRoute(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Tweens with Ease Functions cannot be Dynamic."), 1u);
    EXPECT_FALSE(eased->DynamicRoute());
    log.Clear();
    eased->SetDynamicRoute(false);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(eased->Ease(), Mode::InQuint);
}

TEST_F(TolTweenTest, EasedRouteOverwritesOthersButDynamicRouteStillArrives) {
    ValueTo(10.0f, 1.0f)->SetEaseFunction(Mode::InQuad);
    Frames(2);
    EXPECT_EQ(value, 2.5f);
    value = 100.0f;  // moved by someone else
    Frames(1);
    // At 0.75 s InQuad gives 0.5625, so the value is 5.625 again regardless of the 100 written in
    // between.
    EXPECT_EQ(value, 5.625f);
    Frames(1);
    // The next tween must start alone, or a finishing neighbour could make it miss a frame.
    ASSERT_EQ(Live(), 0u);

    value = 0.0f;
    ValueTo(10.0f, 1.0f)->SetDynamicRoute(true);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10.0f / 3.0f);
    // From -20 the second frame covers half of the 30 left and reaches -5. The third has 0.25 s
    // left and a step of 0.25 s, so it covers the whole rest.
    value = -20.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(value, 10.0f);  // the last quarter covered all of the rest
    Frames(1);
    EXPECT_EQ(value, 10.0f);
}

// Callbacks are kept as a plain list without a check for repeats, so adding one twice runs it
// twice.
TEST_F(TolTweenTest, CompletionCallbacksRunInOrderAddedAndDuplicatesRunTwice) {
    std::vector<std::string> calls;
    const std::function<void()> second = [&] { calls.push_back("second"); };
    ValueTo(1.0f, 0.25f)->OnComplete([&] { calls.push_back("first"); })->OnComplete(second)->OnComplete(second);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

// Kill(false) stops at the current value and Kill(true) writes the target first, but both run the
// completion callbacks. A callback therefore cannot assume that the target was reached.
TEST_F(TolTweenTest, KillWithoutFinishingKeepsTheValueButRunsTheCallbacks) {
    int completed = 0;
    const auto tween = ValueTo(10.0f, 1.0f);
    tween->OnComplete([&] { ++completed; });
    Frames(1);
    tween->Kill(false);
    Frames(3);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(completed, 1);

    tween->Kill(true);  // no longer registered: reported, yet finished and called back again
    EXPECT_EQ(log.Count(LogLevel::Info, "TolTween remove Error"), 1u);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 2);
}

// The tween was registered when it was created, so adding it by hand is a duplicate. It is logged
// and the list keeps one entry; a second entry would advance the tween twice a frame.
TEST_F(TolTweenTest, RegisteringTwiceIsRefused) {
    const auto tween = ValueTo(1.0f, 1.0f);
    TolTweenManager::Instance(runtime).Add(tween);
    EXPECT_EQ(log.Count(LogLevel::Info, "TolTween add Error"), 1u);
    EXPECT_EQ(Live(), 1u);
}

// Both tweens are due on frame 2. The first leaves the list, the second moves into its place, and
// the walk steps on past it, so it completes on frame 3. Code that needs two tweens to end
// together cannot rely on equal durations.
TEST_F(TolTweenTest, OfTwoTweensCompletingTogetherTheSecondCompletesAFrameLate) {
    float other = 0.0f;
    int firstAt = 0, secondAt = 0, frame = 0;
    ValueTo(1.0f, 0.5f)->OnComplete([&] { firstAt = frame; });
    TolTween::To(runtime, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f)->OnComplete([&] {
        secondAt = frame;
    });
    // The limit keeps the test from hanging if the second tween does not complete.
    while (frame < 5 && secondAt == 0) {
        ++frame;
        Frames(1);
    }
    EXPECT_EQ(firstAt, 2);
    EXPECT_EQ(secondAt, 3);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TolTweenTest, TweenMadeInACallbackJoinsTheWalkOfTheSameFrame) {
    // The completing tween leaves its place to the one after it, which is skipped this frame; the
    // tween made by its callback lands behind and is advanced in this very frame.
    float follower = 0.0f, next = 0.0f;
    // The list is first this tween, then the follower. When this one leaves, the follower drops to
    // place 0 and the new tween takes place 1, which is where the walk goes next.
    ValueTo(1.0f, 0.25f)->OnComplete([&] {
        TolTween::To(runtime, [&] { return next; }, [&](float v) { next = v; }, 1.0f, 1.0f);
    });
    TolTween::To(runtime, [&] { return follower; }, [&](float v) { follower = v; }, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(next, 0.25f);
    EXPECT_EQ(follower, 0.0f);
    Frames(1);
    EXPECT_EQ(follower, 0.25f);

    // Alone in the list, the new tween takes the finished place and waits for the next frame.
    float alone = 0.0f;
    // Lets both remaining tweens finish, so that the case below starts with an empty list.
    Frames(4);
    ASSERT_EQ(Live(), 0u);
    ValueTo(2.0f, 0.25f)->OnComplete([&] {
        TolTween::To(runtime, [&] { return alone; }, [&](float v) { alone = v; }, 1.0f, 1.0f);
    });
    Frames(1);
    EXPECT_EQ(alone, 0.0f);
    Frames(1);
    EXPECT_EQ(alone, 0.25f);
}

// Eight steps of 0.25 s add up to the 2 s delay, so the call comes on the eighth frame and not on
// the seventh.
TEST_F(TolTweenTest, DelayedCallRunsOnTheFrameItsStepsReachTheDelay) {
    int calls = 0;
    TolTween::DelayedCall(runtime, 2.0f, [&] { ++calls; });
    Frames(7);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(4);
    EXPECT_EQ(calls, 1);
}

// Time scale 0 makes the step zero, yet a duration of zero is already reached, so the tween still
// writes its target and completes. A delayed call without delay likewise waits for the next frame
// rather than running at once.
TEST_F(TolTweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    bool completed = false;
    runtime.GetTime().SetTimeScale(0.0f);
    ValueTo(4.0f, 0.0f)->OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 4.0f);
    TolTween::DelayedCall(runtime, 0.0f, [&] { value += 1.0f; });
    Frames(1);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TolTweenTest, ManagerIsMadeOnFirstUseAndGoesWithItsScene) {
    runtime.SetBuildList({{"first", [](Engine::Runtime&, Engine::Scene&) {}},
                          {"second", [](Engine::Runtime&, Engine::Scene&) {}}});
    // A scene must be active before the first tween, since the manager made for it is placed in
    // the active scene.
    runtime.LoadFirstScene();
    bool completed = false;
    ValueTo(1.0f, 1.0f)->OnComplete([&] { completed = true; });
    const Engine::Ref<TolTweenManager> first = TolTweenManager::Instance(runtime);
    EXPECT_EQ(first->GetGameObject().Name(), "TolTweenManager");
    EXPECT_EQ(&first->GetGameObject().GetScene(), &runtime.ActiveScene());
    Frames(1);
    EXPECT_EQ(value, 0.25f);

    runtime.LoadScene(1);
    // LoadScene() takes effect during this frame, after the manager has advanced the tween from
    // 0.25 to 0.5.
    Frames(1);  // advanced once more, then the scene and its manager are gone
    Frames(4);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(Live(), 1u);  // nobody advances it any more
    EXPECT_FALSE(first.Alive());

    float next = 0.0f;
    TolTween::To(runtime, [&] { return next; }, [&](float v) { next = v; }, 1.0f, 0.25f);
    // Still 1 and not 2: the old tween was dropped from the list together with its manager. It
    // does not complete, so its callback is not run, unlike after Kill().
    EXPECT_EQ(Live(), 1u);  // the new manager started a new list
    Frames(6);
    EXPECT_EQ(next, 1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, 0.5f);
}

// --- projectile motion -------------------------------------------------------------------------

class TolTweenNodeTest : public TolTweenTest {
protected:
    // A root object at the origin, declared after the inherited runtime that creates and owns it.
    Engine::GameObject& object = runtime.CreateGameObject("Moved");
    Engine::Transform& node = object.GetTransform();
};

TEST_F(TolTweenNodeTest, ProjectileFollowsTheArcAndLandsExactlyOnTarget) {
    bool landed = false;
    // No gravity is passed; the expected peak of 2.759 holds for the default matching -9.81. The
    // flight takes six frames, with the peak after the third, and the last frame writes the target
    // itself, so the landing can be compared exactly.
    TolTween::TolProjectileMotion(node, {3.0f, 0.0f, 0.0f}, 1.5f)->OnComplete([&] { landed = true; });
    Frames(3);
    EXPECT_FLOAT_EQ(node.Position().x, 1.5f);
    EXPECT_NEAR(node.Position().y, 2.759f, 0.0005f);
    EXPECT_EQ(node.Position().z, 0.0f);
    Frames(2);
    EXPECT_FALSE(landed);
    Frames(1);
    EXPECT_TRUE(landed);
    EXPECT_EQ(node.Position(), (glm::vec3{3.0f, 0.0f, 0.0f}));
}

// A gravity of 0 turns the arc into a straight line, 0.5 up per frame.
TEST_F(TolTweenNodeTest, ProjectileWithoutGravityRisesLinearly) {
    TolTween::TolProjectileMotion(node, {0.0f, 2.0f, 0.0f}, 1.0f, 0.0f);
    for (const float expected : {0.5f, 1.0f, 1.5f}) {
        Frames(1);
        EXPECT_FLOAT_EQ(node.Position().y, expected);
    }
    Frames(1);
    EXPECT_EQ(node.Position().y, 2.0f);
}

// The tween reads the position anew each frame and replaces only y. The pushes therefore add up to
// x = 4 while y climbs by 1 a frame. Writing back a whole position stored at creation would undo
// them.
TEST_F(TolTweenNodeTest, SingleAxisMoveKeepsWhatOthersDoToTheOtherAxes) {
    TolTween::TolMoveY(node, 4.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        node.SetPosition(node.Position() + glm::vec3{1.0f, 0.0f, 0.0f});  // another component's push
        Frames(1);
    }
    EXPECT_EQ(node.Position(), (glm::vec3{4.0f, 4.0f, 0.0f}));
}

TEST_F(TolTweenNodeTest, ShortcutsReachTheirTargets) {
    Engine::GameObject& parent = runtime.CreateGameObject("Parent");
    parent.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    node.SetParent(&parent.GetTransform(), false);
    // The target is in world space. Under a parent at height 10 it equals a local (1, 2, 0), so
    // halfway the local position is (0.5, 1, 0).
    TolTween::TolMove(node, {1.0f, 12.0f, 0.0f}, 1.0f);
    TolTween::TolLocalScaleZ(node, 3.0f, 1.0f);
    TolTween::TolLocalRotateY(node, 90.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(node.LocalPosition(), (glm::vec3{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(node.LocalScale(), (glm::vec3{1.0f, 1.0f, 2.0f}));
    EXPECT_NEAR(node.LocalEulerAngles().y, 45.0f, 1e-3f);
    Frames(2);
    EXPECT_EQ(node.Position(), (glm::vec3{1.0f, 12.0f, 0.0f}));
    // The move completed first and the scale, behind it, was skipped once.
    EXPECT_EQ(node.LocalScale(), (glm::vec3{1.0f, 1.0f, 2.5f}));
    // One frame more than the duration, to make up for the skipped step.
    Frames(1);
    EXPECT_EQ(node.LocalScale(), (glm::vec3{1.0f, 1.0f, 3.0f}));
    EXPECT_NEAR(node.LocalEulerAngles().y, 90.0f, 1e-3f);
}

// Angles are tweened as plain numbers: 350 to 10 passes 180 halfway, a turn of 340 degrees
// backwards and not 20 forwards.
TEST_F(TolTweenNodeTest, RotationRunsThroughTheNumbersWithoutWrapping) {
    node.SetEulerAngles({0.0f, 350.0f, 0.0f});
    TolTween::TolRotateY(node, 10.0f, 1.0f);
    Frames(2);
    EXPECT_NEAR(node.EulerAngles().y, 180.0f, 1e-3f);
}

// At scale 0.5 the frame delta is 0.125 s. Ignoring the scale keeps that step, and otherwise it is
// halved once more to 0.0625 s.
TEST_F(TolTweenNodeTest, ShortcutWithIgnoreTimeScaleStepsByTheScaleOnce) {
    runtime.GetTime().SetTimeScale(0.5f);
    TolTween::TolMoveX(node, 1.0f, 1.0f, true);
    TolTween::TolMoveZ(node, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(node.Position().x, 0.125f);
    EXPECT_EQ(node.Position().z, 0.0625f);
}

// When the bound object is gone, the tween is removed without completing, so its callbacks stay
// silent. Code that waits for OnComplete must allow for that.
TEST_F(TolTweenNodeTest, TweenOfADestroyedObjectIsDroppedWithoutWriting) {
    bool called = false;
    TolTween::TolMove(node, {5.0f, 0.0f, 0.0f}, 1.0f)->OnComplete([&] { called = true; });
    TolTween::TolProjectileMotion(node, {5.0f, 0.0f, 0.0f}, 1.0f)->OnComplete([&] { called = true; });
    Frames(1);
    runtime.Destroy(object);
    Frames(6);
    EXPECT_FALSE(called);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TolTweenTest, FadeChangesOnlyTheAlphaAndColourTweensEveryChannel) {
    auto& image = runtime.CreateGameObject("Image").AddComponent<Engine::Image>();
    image.color = {1.0f, 0.5f, 0.0f, 1.0f};
    TolTween::TolFade(image, 0.0f, 1.0f);
    for (const float alpha : {0.75f, 0.5f, 0.25f, 0.0f}) {
        Frames(1);
        EXPECT_EQ(image.color, (Engine::Color{1.0f, 0.5f, 0.0f, alpha}));
    }
    // The colour tween starts from the alpha of 0 left by the fade, so halfway the colour is (0.5,
    // 0.75, 0.5, 0.5).
    TolTween::TolColor(image, {0.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
    Frames(2);
    EXPECT_EQ(image.color, (Engine::Color{0.5f, 0.75f, 0.5f, 0.5f}));
}

// The shortcuts for a UI rectangle act on the transform of its object: halfway to (8, 4, 0) is (4,
// 2, 0), and the scale falls from 1 to 0.5.
TEST_F(TolTweenTest, UiRectangleShortcutsMoveAndScaleItsTransform) {
    auto& rect = runtime.CreateGameObject("Rect").AddComponent<Engine::RectTransform>();
    TolTween::TolMove(rect, {8.0f, 4.0f, 0.0f}, 1.0f);
    TolTween::TolLocalScale(rect, glm::vec3{0.0f}, 1.0f);
    Frames(2);
    EXPECT_EQ(rect.GetTransform().Position(), (glm::vec3{4.0f, 2.0f, 0.0f}));
    EXPECT_EQ(rect.GetTransform().LocalScale(), glm::vec3{0.5f});
}

TEST_F(TolTweenTest, VectorAndColourTweensMoveEveryComponent) {
    glm::vec2 v2{0.0f};
    glm::vec4 v4{0.0f};
    Engine::Color colour{0.0f, 0.0f, 0.0f, 0.0f};
    TolTween::To(runtime, [&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2{2.0f, -2.0f}, 1.0f);
    TolTween::To(runtime, [&] { return v4; }, [&](glm::vec4 v) { v4 = v; }, glm::vec4{4.0f}, 1.0f);
    // A default colour has all four channels at 1, so a quarter of the way from zero gives 0.25 in
    // each, alpha included.
    TolTween::To(runtime, [&] { return colour; }, [&](Engine::Color c) { colour = c; }, Engine::Color{}, 1.0f);
    Frames(1);
    EXPECT_EQ(v2, (glm::vec2{0.5f, -0.5f}));
    EXPECT_EQ(v4, glm::vec4{1.0f});
    EXPECT_EQ(colour, (Engine::Color{0.25f, 0.25f, 0.25f, 0.25f}));
}

}  // namespace
