/*
 * Pins down how the tween system behaves over time: easing, loops, delays, time scale, hooks,
 * targets and the life of handles. A tween reads its value through a getter, writes it through a
 * setter once per frame, and is controlled through a small handle that may outlive it. Most tests
 * tween the fixture's one float in quarter-second frames and compare it with hand-worked values.
 * The later tests cover changes made while the system is walking its tweens, reuse of slots, and
 * destruction of the target or the whole runtime.
 */
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenShortcuts.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::TweenSystem;

class TweenSystemTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    TweenSystem& tweens = TweenSystem::Of(runtime);
    float value = 0.0f;

    // Tweens the fixture's float from its present value to `end`. The ease is the system's default
    // unless the test sets another, so tests that expect straight steps ask for Linear.
    Tween ValueTo(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Frames(int count, float seconds = 0.25f) { TestSupport::RunFrames(runtime, count, seconds); }
};

TEST_F(TweenSystemTest, LinearTweenStepsWithTheFramesAndEndsExactlyOnTarget) {
    int completed = 0;
    const Tween tween = ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // Further frames must not run the hook again or write past the end.
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSystemTest, NewTweensTakeTheLibraryDefaultEase) {
    EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
    ValueTo(1.0f, 1.0f);
    Frames(2);
    // 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);  // OutQuad at one half

    tweens.SetDefaultEase(Ease::InQuad);
    value = 0.0f;
    // The first tween still has two frames to go and writes the same float. The newer one writes
    // after it in each frame, so what is read below is the InQuad value alone: 0.5^2 = 0.25.
    ValueTo(1.0f, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenSystemTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCompletionHook) {
    std::vector<std::string> hooks;
    const Tween tween = ValueTo(10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { hooks.push_back("complete"); })
                            .OnKill([&] { hooks.push_back("kill"); });
    Frames(1);
    tween.Kill();
    Frames(3);
    // One frame of four was played, a quarter of 10, and the three frames after the kill add
    // nothing.
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenSystemTest, KillWithCompletingJumpsToTheEndAndRunsBothHooksInOrder) {
    std::vector<std::string> hooks;
    const Tween tween = ValueTo(10.0f, 1.0f)
                            .OnComplete([&] { hooks.push_back("complete"); })
                            .OnKill([&] { hooks.push_back("kill"); });
    Frames(1);
    tween.Kill(true);
    // The end value is there as soon as Kill returns, without waiting for a frame.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"complete", "kill"}));
    tween.Kill(true);  // an ended tween's handle does nothing
    EXPECT_EQ(hooks.size(), 2u);
}

TEST_F(TweenSystemTest, YoyoPlayedTwiceReturnsToItsStart) {
    value = 2.0f;
    int completed = 0;
    // The duration is that of one loop, so two loops take eight frames: four from 2 up to 10 and
    // four back. The completion hook belongs to the whole tween and runs once, not once per loop.
    ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(2);
    EXPECT_FLOAT_EQ(value, 6.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 8.0f);  // on the way back
    Frames(3);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSystemTest, RestartLoopsJumpBackAndAnOddYoyoEndsAtTheTarget) {
    // Without a loop type the value jumps back to its start for each loop.
    const Tween restart = ValueTo(4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3);
    Frames(5);  // 1.25 s: a quarter into the second loop
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(restart.CompletedLoops(), 1);
    // Twelve frames in all, three loops of one second. The last loop stays at the target instead
    // of jumping back once more.
    Frames(7);
    EXPECT_EQ(value, 4.0f);
    EXPECT_FALSE(restart.IsActive());

    value = 0.0f;
    // Three loops of half a second take six frames: there, back and there again.
    ValueTo(4.0f, 0.5f).SetLoops(3, LoopType::Yoyo);
    Frames(6);
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenSystemTest, EndlessLoopsIgnoreCompleteButStopOnKill) {
    int completed = 0;
    const Tween tween = ValueTo(10.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // Ten seconds, or twenty loops, without coming to an end.
    Frames(40);
    EXPECT_TRUE(tween.IsActive());
    // An endless tween has no last loop to jump to, so Complete leaves it running. Kill with
    // completion does end it: it goes to the target and runs the completion hook.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSystemTest, CompleteJumpsToTheEndOfTheLastLoop) {
    int completed = 0;
    ValueTo(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    const Tween once = tweens.To([] { return 1.0f; }, [&](float) { ++completed; }, 2.0f, 5.0f);
    Frames(1);
    // Overwritten by the completion, which uses the start remembered by the tween and not the
    // value found at that moment.
    value = 3.0f;
    EXPECT_EQ(tweens.ActiveCount(), 2);
    EXPECT_EQ(tweens.KillAll(true), 2);
    EXPECT_EQ(value, 0.0f);  // an even yoyo ends at its start
    EXPECT_FALSE(once.IsActive());
}

TEST_F(TweenSystemTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    float scaled = 0.0f;
    tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    bool called = false;
    // The last argument makes the delay count unscaled time too, so the call comes after two
    // frames although game time stands still.
    tweens.DelayedCall(0.5f, [&] { called = true; }, true);
    runtime.GetTime().SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(called);

    runtime.GetTime().SetTimeScale(2.0f);
    Frames(1);
    // One frame of 0.25 s counts as 0.5 s of game time here. The unscaled tween moves on by its
    // usual quarter.
    EXPECT_FLOAT_EQ(scaled, 0.5f);  // game time runs twice as fast
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenSystemTest, DelayedCallRunsOnceAfterItsDelayUnlessKilled) {
    int calls = 0;
    tweens.DelayedCall(0.6f, [&] { ++calls; });
    // Two frames make 0.5 s, short of the 0.6 s delay; the third passes it at 0.75 s.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(4);
    EXPECT_EQ(calls, 1);

    const Tween pending = tweens.DelayedCall(0.1f, [&] { ++calls; });
    pending.Kill();
    Frames(2);
    EXPECT_EQ(calls, 1);
    // Completing a delayed call runs its function at once instead of dropping it.
    tweens.DelayedCall(5.0f, [&] { ++calls; }).Complete();
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenSystemTest, KillsByTargetTouchOnlyThatTargetsTweens) {
    Engine::GameObject& a = runtime.CreateGameObject("A");
    Engine::GameObject& b = runtime.CreateGameObject("B");
    float other = 0.0f;
    ValueTo(1.0f, 1.0f).SetTarget(a);
    // A delayed call can have a target like any other tween, and is counted and killed along with
    // it.
    tweens.DelayedCall(0.3f, [] {}).SetTarget(a);
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(b);
    EXPECT_EQ(tweens.CountOf(a), 2);
    EXPECT_EQ(tweens.Kill(a), 2);
    EXPECT_EQ(tweens.CountOf(a), 0);
    Frames(1);
    EXPECT_EQ(value, 0.0f);
    EXPECT_GT(other, 0.0f);
    // Returns how many tweens it completed. They are gone afterwards, so the KillAll below finds
    // none.
    EXPECT_EQ(tweens.Complete(b), 1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(tweens.KillAll(), 0);
}

TEST_F(TweenSystemTest, TweenOfADestroyedTargetIsDroppedWithoutWritingOrHooks) {
    auto box = std::make_shared<float>(0.0f);
    Engine::GameObject& object = runtime.CreateGameObject("Doomed");
    bool hooked = false;
    std::weak_ptr<float> watch = box;
    // The setter writes through the object's lifetime only; after destruction it must never run.
    tweens.To([box] { return *box; }, [box, watch](float v) { if (auto alive = watch.lock()) *alive = v; }, 5.0f, 1.0f)
        .SetTarget(object)
        .OnComplete([&] { hooked = true; })
        .OnKill([&] { hooked = true; });
    Engine::Transform& transform = object.GetTransform();
    // A second tween, tied to the object's transform and not to the object itself; it has to be
    // dropped as well for the count to reach zero below.
    Engine::TweenShortcuts::Move(transform, {4.0f, 0.0f, 0.0f}, 1.0f);
    Frames(1);
    const float before = *box;
    runtime.Destroy(object);
    Frames(1);  // destroyed at the end of this frame; written once more
    const float last = *box;
    Frames(4);
    EXPECT_GT(last, before);
    EXPECT_EQ(*box, last);
    // Losing the target is neither a completion nor a kill, so neither hook runs.
    EXPECT_FALSE(hooked);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(tweens.KillAll(true), 0);
}

TEST_F(TweenSystemTest, TweensMadeInAHookStartOnTheNextFrame) {
    float second = 0.0f;
    ValueTo(1.0f, 0.25f).OnComplete([&] {
        // Made while the system is walking its tweens. It must not be advanced in that same walk,
        // or its first step would come a frame early.
        tweens.To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(second, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenSystemTest, HooksMayKillAnythingIncludingTweensLaterInTheWalk) {
    float later = 0.0f;
    // Filled in further down. The hook captures the variable by reference and so sees the handle
    // assigned later.
    Tween victim;
    ValueTo(1.0f, 0.25f).OnComplete([&] {
        victim.Kill();
        // Also kills the third tween, whose kill hook then makes a new one while KillAll is still
        // at work.
        tweens.KillAll();
    });
    victim = tweens.To([&] { return later; }, [&](float v) { later = v; }, 1.0f, 1.0f);
    ValueTo(5.0f, 1.0f).OnKill([&] { ValueTo(-1.0f, 0.5f); });  // a kill hook making a tween mid-kill
    Frames(1);
    EXPECT_EQ(later, 0.0f);
    // The survivor is the tween made by the kill hook: KillAll does not take tweens created during
    // its own run.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // The new tween lasts half a second and starts on the next frame, so two frames bring it to
    // -1.
    Frames(2);
    EXPECT_EQ(value, -1.0f);
}

TEST_F(TweenSystemTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    const Tween first = ValueTo(1.0f, 0.1f);
    // The tween lasts 0.1 s, less than one frame, so it is over and its place is free before the
    // next one is made.
    Frames(1);
    ASSERT_FALSE(first.IsActive());
    float other = 0.0f;
    const Tween second = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    first.Kill();
    // Setters on an ended handle must do nothing either, or they would change the ease of the
    // tween now in that place.
    first.SetEase(Ease::InBack);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(Tween{} == Tween{});
    EXPECT_FALSE(Tween{}.IsActive());
}

TEST_F(TweenSystemTest, ReservedCapacityHoldsTheTweensWithoutGrowing) {
    tweens.Reserve(200);
    EXPECT_EQ(tweens.Capacity(), 200);
    for (int i = 0; i < 200; ++i) tweens.DelayedCall(1.0f, [] {});
    EXPECT_EQ(tweens.Capacity(), 200);
    EXPECT_EQ(tweens.ActiveCount(), 200);
    Frames(4);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // The 200 finished calls gave their places back, so these fit without the capacity growing.
    for (int i = 0; i < 150; ++i) tweens.DelayedCall(1.0f, [] {});
    EXPECT_EQ(tweens.Capacity(), 200);
}

TEST_F(TweenSystemTest, TweensAdvanceInCreationOrderAfterTheLateUpdates) {
    ValueTo(1.0f, 1.0f);
    // Both tweens take their start, 0, when they are made. Were it read on the first frame, this
    // one would start from what the first had just written and miss -0.25.
    ValueTo(-1.0f, 1.0f).SetEase(Ease::Linear);  // the later tween's write is what stays

    // Notes the float as it stands during LateUpdate, which reveals where in the frame the tweens
    // run.
    struct Reader : Engine::Component {
        float* value = nullptr;
        std::vector<float> seen;
        void LateUpdate() override { seen.push_back(*value); }
    };
    auto& reader = runtime.CreateGameObject("Reader").AddComponent<Reader>();
    // Must be set before the first frame, as LateUpdate reads through the pointer unchecked.
    reader.value = &value;
    Frames(3);
    // Each LateUpdate sees the write of the frame before: the tweens run after it.
    EXPECT_EQ(reader.seen, (std::vector<float>{0.0f, -0.25f, -0.5f}));
    EXPECT_FLOAT_EQ(value, -0.75f);
}

TEST(TweenSystemLifetime, HandlesOutlivingTheRuntimeAreInert) {
    // Declared outside the block so that it outlives the runtime and the tween system in it.
    Tween handle;
    {
        Engine::Runtime runtime{TestSupport::QuietSettings()};
        handle = TweenSystem::Of(runtime).DelayedCall(1.0f, [] { FAIL() << "no hook runs at teardown"; });
        EXPECT_TRUE(handle.IsActive());
    }
    // The system is gone by now, so the handle has to find that out without reaching into it; the
    // two calls below must do nothing for the same reason.
    EXPECT_FALSE(handle.IsActive());
    handle.Kill(true);
    handle.Complete();
}

}  // namespace
