#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FigureClips.h"
#include "engine/core/Transform.h"
#include "engine/render/Figures.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestSupport::kFrame;

class AnimatorTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& figureObject = runtime.CreateGameObject("Figure");
    Engine::Figures::Humanoid figure = Engine::Figures::BuildHumanoid(figureObject);

    Engine::Animator& MakeAnimator(std::shared_ptr<const Engine::AnimatorController> controller) {
        auto& animator = figureObject.AddComponent<Engine::Animator>();
        animator.controller = std::move(controller);
        animator.OnEnable();  // the controller arrived after the component woke
        return animator;
    }
    void Run(float seconds) { TestSupport::RunFrames(runtime, static_cast<int>(seconds / kFrame + 0.5f)); }
};

TEST_F(AnimatorTest, TriggersSwitchStatesAndOneShotsReturnAtTheirEnd) {
    auto& animator = MakeAnimator(Engine::FigureClips::SoldierController());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("Shoot");
    runtime.Frame(kFrame);
    EXPECT_EQ(animator.CurrentStateName(), "Shoot");
    EXPECT_FALSE(animator.IsTriggerSet("Shoot")) << "consumed by the transition";
    Run(0.3f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerForTheStatePlayingDoesNotLinger) {
    auto& animator = MakeAnimator(Engine::FigureClips::ZombieController());
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    animator.SetTrigger("Walk");
    runtime.Frame(kFrame);
    EXPECT_FALSE(animator.IsTriggerSet("Walk"));
    animator.SetTrigger("Attack");
    runtime.Frame(kFrame);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    animator.SetTrigger("Attack");  // asked again while attacking
    runtime.Frame(kFrame);
    animator.SetTrigger("Walk");
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    EXPECT_EQ(animator.CurrentStateName(), "Walk") << "the old Attack trigger must not pull it back";

    // A trigger no transition wants stays set.
    animator.SetTrigger("Dance");
    runtime.Frame(kFrame);
    EXPECT_TRUE(animator.IsTriggerSet("Dance"));
    animator.ResetTrigger("Dance");
    EXPECT_FALSE(animator.IsTriggerSet("Dance"));
}

TEST_F(AnimatorTest, AdvancesHeadlessPosingTheFigureAndFollowsASpeedParameter) {
    auto& animator = MakeAnimator(Engine::FigureClips::ZombieController());
    Run(0.2f);  // a quarter of the walk cycle: the left leg swung forward
    EXPECT_NEAR(figure.leftLeg->LocalEulerAngles().x, 30.0f, 1.0f);

    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->states = {{"Spin", Engine::FigureClips::Get("Walk"), 1.0f, "Speed"}};
    animator.controller = controller;
    animator.SetFloat("Speed", 0.0f);
    runtime.Frame(kFrame);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f) << "speed 0: the state does not advance";
    animator.SetFloat("Speed", 2.0f);
    Run(0.5f);
    EXPECT_NEAR(animator.StateTime(), 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Unknown"), 0.0f);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorPlaysOnWhileTheTimeScaleIsZero) {
    auto& animator = MakeAnimator(Engine::FigureClips::SoldierController());
    runtime.GetTime().SetTimeScale(0.0f);
    for (const bool unscaled : {false, true}) {
        animator.unscaledTime = unscaled;
        animator.Play("Idle");
        animator.SetTrigger("Shoot");
        Run(0.1f);
        EXPECT_EQ(animator.CurrentStateName(), "Shoot") << "unscaled " << unscaled;
        EXPECT_NEAR(animator.StateTime(), unscaled ? 0.1f : 0.0f, 0.02f) << "unscaled " << unscaled;
    }
    Run(0.3f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "its one-shot ends in real time";
}

TEST_F(AnimatorTest, RaisesClipEventsOnceEachTimeThePlayPassesThem) {
    auto& animator = MakeAnimator(Engine::FigureClips::ZombieController());
    std::vector<std::string> events;
    animator.OnAnimationEvent.Add([&](const std::string& name) { events.push_back(name); });
    animator.SetTrigger("Attack");
    Run(2.7f);  // a 1 s loop with a hit at 0.55 s: hits at 0.55, 1.55 and 2.55
    EXPECT_EQ(events, (std::vector<std::string>{"Hit", "Hit", "Hit"}));
}

TEST_F(AnimatorTest, TheClipPlayerHoldsTheLastPoseOfAClipThatEnds) {
    auto& player = figureObject.AddComponent<Engine::Animation>();
    player.AddClip(Engine::FigureClips::Get("DeadStandardZombiePose"));
    Engine::LogCapture log{runtime};
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No clip named Missing to play"));
    ASSERT_TRUE(player.Play("DeadStandardZombiePose"));
    runtime.Frame(kFrame);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurrentClipName(), "DeadStandardZombiePose");
    EXPECT_NEAR(figure.hips->LocalPosition().y, 0.25f, 1e-5f) << "lying on the ground";
}

}  // namespace
