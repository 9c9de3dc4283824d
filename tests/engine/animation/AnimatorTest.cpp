/*
 * Plays the built-in figure clips and small hand-made ones frame by frame, without a picture, and
 * checks the state, the time, the events and the bones that result. A test sets triggers or
 * parameters on an Animator, steps the runtime, and reads the outcome; a trigger does nothing
 * until the next frame runs. The first fixture poses a whole humanoid, while the second uses a
 * chain of three objects to check how bones are found by path when the hierarchy changes. One test
 * drives the simpler Animation player, which has clips but no state machine.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FigureClips.h"
#include "engine/core/Transform.h"
#include "engine/render/Figures.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::kFrame;

class AnimatorTest : public ::testing::Test {
protected:
    // The order of these members matters: they are initialised from top to bottom, and each needs
    // the one before it.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& figureObject = runtime.CreateGameObject("Figure");
    Engine::Figures::Humanoid figure = Engine::Figures::BuildHumanoid(figureObject);

    Engine::Animator& MakeAnimator(std::shared_ptr<const Engine::AnimatorController> controller) {
        auto& animator = figureObject.AddComponent<Engine::Animator>();
        animator.controller = std::move(controller);
        animator.OnEnable();  // the controller arrived after the component woke
        return animator;
    }
    // Adding a half rounds to the nearest frame. A plain cast would turn a quotient of 17.99 into
    // 17 and lose a frame.
    void Run(float seconds) { TestSupport::RunFrames(runtime, static_cast<int>(seconds / kFrame + 0.5f)); }
};

TEST_F(AnimatorTest, TriggersSwitchStatesAndOneShotsReturnAtTheirEnd) {
    auto& animator = MakeAnimator(Engine::FigureClips::SoldierController());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("Shoot");
    runtime.Frame(kFrame);
    EXPECT_EQ(animator.CurrentStateName(), "Shoot");
    EXPECT_FALSE(animator.IsTriggerSet("Shoot")) << "consumed by the transition";
    // Long enough for the one-shot to finish, after which the state falls back to Idle without a
    // trigger.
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
    // Attack is already playing, so this trigger has no switch to make. Were it kept, it would
    // fire as soon as Walk began.
    animator.SetTrigger("Attack");  // asked again while attacking
    runtime.Frame(kFrame);
    animator.SetTrigger("Walk");
    runtime.Frame(kFrame);
    // The first frame enters Walk; a leftover Attack trigger would show itself only in this second
    // one.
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
    // The last value names the float parameter that multiplies the state's speed.
    controller->states = {{"Spin", Engine::FigureClips::Get("Walk"), 1.0f, "Speed"}};
    animator.controller = controller;
    animator.SetFloat("Speed", 0.0f);
    // OnEnable is not called this time, so the animator has to notice the exchanged controller by
    // itself.
    runtime.Frame(kFrame);
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f) << "speed 0: the state does not advance";
    animator.SetFloat("Speed", 2.0f);
    Run(0.5f);
    // Half a second at speed 2 advances the state by one second.
    EXPECT_NEAR(animator.StateTime(), 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Unknown"), 0.0f);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorPlaysOnWhileTheTimeScaleIsZero) {
    auto& animator = MakeAnimator(Engine::FigureClips::SoldierController());
    runtime.GetTime().SetTimeScale(0.0f);
    for (const bool unscaled : {false, true}) {
        animator.unscaledTime = unscaled;
        // The first pass leaves the animator in Shoot, so each pass is put back to Idle to start
        // alike.
        animator.Play("Idle");
        animator.SetTrigger("Shoot");
        Run(0.1f);
        // Both passes reach Shoot: triggers are taken up even with the time scale at zero, and
        // only the state's clock stands still.
        EXPECT_EQ(animator.CurrentStateName(), "Shoot") << "unscaled " << unscaled;
        EXPECT_NEAR(animator.StateTime(), unscaled ? 0.1f : 0.0f, 0.02f) << "unscaled " << unscaled;
    }
    // The loop ended with unscaled time on, so together with the 0.1 s above the shot now has 0.4
    // s to run out.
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

// A pose only the picture reads is left alone while nothing draws; the state machine, its times
// and its events go on the same, and the pose is there again once something draws.
TEST_F(AnimatorTest, APoseOnlyDrawnIsSkippedWhileNothingDrawsAndNothingElseIs) {
    auto& animator = MakeAnimator(Engine::FigureClips::ZombieController());
    animator.poseOnlyDrawn = true;
    // These are the angles before the attack, kept for comparison; if the pose were applied, the
    // arms at least would differ.
    const glm::vec3 leg = figure.leftLeg->LocalEulerAngles(), arm = figure.leftArm->LocalEulerAngles();
    std::vector<std::string> events;
    animator.OnAnimationEvent.Add([&](const std::string& name) { events.push_back(name); });
    animator.SetTrigger("Attack");
    Run(0.7f);
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    EXPECT_NEAR(animator.StateTime(), 0.7f - kFrame, 0.02f);
    // In 0.7 s the play passes the hit at 0.55 s once, and the next would come at 1.55 s. The
    // event arrives although no bone is posed.
    EXPECT_EQ(events, std::vector<std::string>{"Hit"});
    EXPECT_EQ(figure.leftArm->LocalEulerAngles(), arm) << "the attack swings the arms when posed";
    EXPECT_EQ(figure.leftLeg->LocalEulerAngles(), leg);

    runtime.AddDrawer();
    animator.SetTrigger("Walk");
    // A quarter of the walk cycle, the same point at which the posed walk is measured in the speed
    // test.
    Run(0.2f);
    EXPECT_NEAR(figure.leftLeg->LocalEulerAngles().x, 30.0f, 1.0f) << "drawn: posed as ever";
    runtime.RemoveDrawer();
}

TEST_F(AnimatorTest, TheClipPlayerHoldsTheLastPoseOfAClipThatEnds) {
    auto& player = figureObject.AddComponent<Engine::Animation>();
    player.AddClip(Engine::FigureClips::Get("DeadStandardZombiePose"));
    Engine::LogCapture log{runtime};
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No clip named Missing to play"));
    ASSERT_TRUE(player.Play("DeadStandardZombiePose"));
    // One frame is enough for this clip to end. The player then stops but still names the clip and
    // leaves the figure in its pose.
    runtime.Frame(kFrame);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurrentClipName(), "DeadStandardZombiePose");
    EXPECT_NEAR(figure.hips->LocalPosition().y, 0.25f, 1e-5f) << "lying on the ground";
}

// A clip that moves "Arm/Hand" up and down, played by an animator on a root of its own.
class AnimatedBones : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& root = runtime.CreateGameObject("Root");
    Engine::GameObject& arm = runtime.CreateGameObject("Arm", &root.GetTransform());
    Engine::GameObject& hand = runtime.CreateGameObject("Hand", &arm.GetTransform());

    void SetUp() override {
        auto clip = std::make_shared<Engine::AnimationClip>();
        clip->name = "Wave";
        clip->loop = true;
        // The path starts below the animator's own object. The height swings between 1 and 2 and
        // never drops under 1, which is what Animated relies on.
        clip->Curve("Arm/Hand", Engine::AnimatedProperty::LocalPosition, {{0.0f, {0, 1, 0}}, {1.0f, {0, 2, 0}}});
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->states.push_back({.name = "Wave", .clip = clip});
        auto& animator = root.AddComponent<Engine::Animator>();
        animator.controller = controller;
        animator.OnEnable();
    }
    // A hand put back to height 0 can reach 1 only if the clip has posed it since.
    bool Animated(const Engine::GameObject& object) const { return object.GetTransform().LocalPosition().y >= 1.0f; }
};

TEST_F(AnimatedBones, TheAnimatorFollowsItsBonesThroughChangesOfTheHierarchy) {
    runtime.Frame(kFrame);
    ASSERT_TRUE(Animated(hand));
    Engine::Transform& arms = arm.GetTransform();
    // One change after the other; each names the bone found at "Arm/Hand" afterwards.
    struct Case {
        const char* name;
        std::function<Engine::GameObject&()> change;
    };
    // The cases build on each other and cannot be reordered: the child indexes in each one hold
    // only after the changes before it.
    const Case cases[] = {
        {"another hand comes after it",
         [&]() -> Engine::GameObject& {
             // Two children now share the name, and the one that comes first among them is the one
             // animated.
             runtime.CreateGameObject("Hand", &arms);
             return hand;
         }},
        {"the other hand is put first",
         [&]() -> Engine::GameObject& {
             // The new hand moves from index 1 to 0, which pushes the original to index 1 and
             // makes the new one the match.
             arms.GetChild(1).SetSiblingIndex(0);
             return arms.GetChild(0).GetGameObject();
         }},
        {"the first hand is renamed",
         [&]() -> Engine::GameObject& {
             // With the first child renamed, the path leads to the original hand again, now at
             // index 1.
             arms.GetChild(0).GetGameObject().SetName("OldHand");
             return arms.GetChild(1).GetGameObject();
         }},
        {"that hand moves to another arm and the old one takes its name back",
         [&]() -> Engine::GameObject& {
             Engine::GameObject& other = runtime.CreateGameObject("OtherArm", &root.GetTransform());
             // The original hand keeps its name but is now found under "OtherArm/Hand", so it must
             // stop moving. The child left behind matches once it is called "Hand" again.
             arms.GetChild(1).SetParent(&other.GetTransform(), false);
             arms.GetChild(0).GetGameObject().SetName("Hand");
             return arms.GetChild(0).GetGameObject();
         }},
    };
    // Hands are gathered here and never dropped, so one that has left the arm is still checked for
    // standing still.
    std::vector<Engine::GameObject*> hands{&hand};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& now = c.change();
        for (Engine::Transform* child : arms.Children())
            if (std::find(hands.begin(), hands.end(), &child->GetGameObject()) == hands.end())
                hands.push_back(&child->GetGameObject());
        // Without this reset a hand posed in an earlier case would keep its height and pass for
        // animated.
        for (Engine::GameObject* each : hands) each->GetTransform().SetLocalPosition({0, 0, 0});
        runtime.Frame(kFrame);
        // Exactly one hand may have moved, so a bone remembered from before the change fails as
        // surely as a new one overlooked.
        for (Engine::GameObject* each : hands) EXPECT_EQ(Animated(*each), each == &now) << each->Name();
    }
    // Its hand destroyed, the arm has none: nothing is posed and nothing fails.
    runtime.Destroy(arms.GetChild(0).GetGameObject());
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    EXPECT_EQ(arms.ChildCount(), 0u);
}

}  // namespace
