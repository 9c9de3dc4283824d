// Every animator trigger the game fires, in a loaded level at the moment that fires it: the
// component that fires it holds an animator, which takes the trigger and plays a clip that moves
// something on screen.

#include "game/defence/Commander.h"
#include "game/defence/SkillButton.h"
#include "game/defence/Soldier.h"
#include "game/defence/Tower.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"
#include "game/progression/TimeLapseHeader.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/hud/LevitatingText.h"
#include "game/ui/hud/TapToSpeedUp.h"

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"

#include "support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TestSupport::HeadlessGame;

struct TriggerLevel : TestSupport::PlayedLevel {
    using PlayedLevel::PlayedLevel;
    // A soldier on the tower, not the commander.
    Soldier* AnySoldier() {
        for (Soldier* soldier : game.Runtime().FindObjectsOfType<Soldier>())
            if (!dynamic_cast<Commander*>(soldier)) return soldier;
        return nullptr;
    }
};

struct Trigger {
    const char* name;       // the trigger, and the state it leads to
    const char* firedBy;    // the moment in words
    std::function<void(SaveData&)> record;
    std::function<void(TriggerLevel&)> act;
    // The animator the firing component holds (null: the trigger reaches nothing).
    std::function<Engine::Animator*(TriggerLevel&)> animator;
    float seconds;  // at most, until the animator plays the state
};

void PrintTo(const Trigger& trigger, std::ostream* out) { *out << trigger.name << " (" << trigger.firedBy << ")"; }

Engine::Animator* Ref(const Engine::Ref<Engine::Animator>& animator) { return animator.Get(); }

const std::vector<Trigger>& Triggers() {
    static const std::vector<Trigger> triggers{
        {"HeaderUp", "the time of day's header at the level's start", [](SaveData&) {}, [](TriggerLevel&) {},
         [](TriggerLevel& l) { return l.One<TimeLapseHeader>().GetGameObject().GetComponent<Engine::Animator>(); }, 5.0f},
        {"Bounce", "the tap prompt a few seconds into a wave", [](SaveData&) {}, [](TriggerLevel& l) { l.StartWave(); },
         [](TriggerLevel& l) { return l.One<TapToSpeedUp>().animator; }, 6.0f},
        {"Show", "the fire-rate boost offer at a wave's start", [](SaveData&) {},
         [](TriggerLevel& l) {
             l.game.RunFor(121.0f);  // not in a launch's first two minutes
             l.StartWave();
         },
         [](TriggerLevel& l) { return l.One<FireRateBoostPanel>().animator; }, 1.0f},
        {"Levitate", "the money a killed zombie drops", [](SaveData&) {},
         [](TriggerLevel& l) {
             l.StartWave();
             ASSERT_TRUE(l.game.RunUntil([&] { return !l.Zombies().empty(); }, 10.0f));
             l.Zombies().front()->Hit(INT32_MAX);
         },
         [](TriggerLevel& l) -> Engine::Animator* {
             for (LevitatingText* label : l.game.Runtime().FindObjectsOfType<LevitatingText>())
                 if (label->GetGameObject().ActiveInHierarchy()) return label->animator;
             return nullptr;
         },
         1.0f},
        {"Shoot", "a soldier's shot", [](SaveData&) {}, [](TriggerLevel& l) { l.StartWave(); },
         [](TriggerLevel& l) -> Engine::Animator* {
             Soldier* soldier = l.AnySoldier();
             return soldier ? Ref(soldier->animator) : nullptr;
         },
         30.0f},
        {"Throw", "the commander's molotov", [](SaveData& r) { r.MolotovUnlocked = true; },
         [](TriggerLevel& l) {
             l.StartWave();
             ASSERT_TRUE(l.game.RunUntil([&] { return !l.Zombies().empty(); }, 10.0f));
             ASSERT_TRUE(l.TapOnceShowing(*l.One<SkillButton>().button));
         },
         [](TriggerLevel& l) { return Ref(l.One<Commander>().animator); }, 1.0f},
        {"Attack", "a zombie at the wall", [](SaveData& r) { r.SoldierTable = std::vector<int32_t>(13, 0); },
         [](TriggerLevel& l) {
             l.One<Commander>().GetGameObject().SetActive(false);  // nothing hurts the zombies
             l.StartWave();
             ASSERT_TRUE(l.game.RunUntil([&] { return !l.Zombies().empty(); }, 10.0f));
         },
         [](TriggerLevel& l) { return l.Zombies().empty() ? nullptr : l.Zombies().front()->animator; }, 40.0f},
    };
    return triggers;
}

// Something under `transform` is drawn: a UI graphic or a mesh, active.
bool Drawn(Engine::Transform& transform) {
    if (!transform.GetGameObject().ActiveInHierarchy()) return false;
    if (transform.GetGameObject().GetComponent<Engine::Graphic>() || transform.GetGameObject().GetComponent<Engine::MeshRenderer>())
        return true;
    for (Engine::Transform* child : transform.Children())
        if (Drawn(*child)) return true;
    return false;
}

class AnimatorTrigger : public ::testing::TestWithParam<Trigger> {};

TEST_P(AnimatorTrigger, ReachesAnAnimatorThatPlaysAVisibleClip) {
    const Trigger& trigger = GetParam();
    SaveData record;
    trigger.record(record);
    TriggerLevel level{record, 1.0e6f};  // past the advert grace time, for the boost offer
    trigger.act(level);
    Engine::Animator* animator = nullptr;
    const bool played = level.game.RunUntil(
        [&] {
            animator = trigger.animator(level);
            return animator && animator->CurrentStateName() == trigger.name;
        },
        trigger.seconds);
    ASSERT_NE(animator, nullptr) << "the trigger reaches no animator";
    ASSERT_TRUE(played) << "the animator is in " << animator->CurrentStateName();
    EXPECT_FALSE(animator->IsTriggerSet(trigger.name)) << "taken by the state machine";

    const Engine::AnimatorState* state = nullptr;
    for (const Engine::AnimatorState& candidate : animator->controller->states)
        if (candidate.name == trigger.name) state = &candidate;
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->clip) << "a state without a clip shows nothing";
    ASSERT_FALSE(state->clip->curves.empty());
    bool moves = false;
    for (const Engine::AnimationCurve& curve : state->clip->curves) {
        Engine::Transform* target = animator->GetTransform().FindPath(curve.path);
        ASSERT_NE(target, nullptr) << "the clip animates \"" << curve.path << "\", which is not there";
        EXPECT_TRUE(Drawn(*target)) << "\"" << curve.path << "\" shows nothing";
        for (const Engine::Keyframe& key : curve.keys) moves = moves || key.value != curve.keys.front().value;
    }
    EXPECT_TRUE(moves) << "the clip holds one pose";
}

INSTANTIATE_TEST_SUITE_P(LevelAnimators, AnimatorTrigger, ::testing::ValuesIn(Triggers()),
                         [](const ::testing::TestParamInfo<Trigger>& info) { return std::string(info.param.name); });

// A first game opens paused on the start tutorial's step, and the morning's header comes during
// that pause: it must rise into its place all the same, not wait at its first pose.
TEST(LevelAnimators, TheHeaderRisesIntoPlaceDuringTheStartTutorialsPause) {
    HeadlessGame game{SaveData{}, 1, HeadlessGame::Tutorials::AsRecorded};
    game.LoadLevel();
    ASSERT_EQ(game.State(), Tolvane::Core::GameState::PAUSED);
    TimeLapseHeader& header = *game.Runtime().FindObjectOfType<TimeLapseHeader>();
    auto* place = header.GetGameObject().GetComponent<Engine::RectTransform>();
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return header.timeHeaders.front()->ActiveSelf(); }, 4.0f)) << "the morning's header";
    game.RunFor(1.0f);
    EXPECT_EQ(game.State(), Tolvane::Core::GameState::PAUSED);
    EXPECT_NEAR(place->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(header.GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
