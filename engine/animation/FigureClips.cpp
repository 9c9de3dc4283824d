/*
 * Builds the clips once, on first use, into a map by name, and hands out shared pointers to them
 * as const. Three controllers wire those clips into state machines for zombies, soldiers and UI
 * panels, each also built once. Curves address limbs as "Hips/..." and panels by the empty path,
 * the animated root itself. A clip moves only what it has curves for, so the others keep the pose
 * the previous clip left.
 */
#include "engine/animation/FigureClips.h"

#include <map>
#include <mutex>
#include <string>

namespace Engine::FigureClips {
namespace {

using P = AnimatedProperty;

// Returned non-const so that Build can add curves and events; the map then holds it as a pointer
// to const.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

// A limb swinging about X between -amplitude and +amplitude over `length`, starting at `phase`.
std::vector<Keyframe> Swing(float length, float amplitude, float phase) {
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 4; ++i) {
        const float t = length * static_cast<float>(i) / 4.0f;
        static constexpr float kWave[5] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
        // For length 0.8 and amplitude 30, phase 0 gives X = 0, 30, 0, -30, 0 at 0, 0.2, 0.4, 0.6
        // and 0.8; phase 2 gives 0, -30, 0, 30, 0. Phase counts quarter cycles. The last key
        // equals the first, so the loop has no jump.
        keys.push_back({t, {kWave[(i + static_cast<int>(phase)) % 4] * amplitude, 0.0f, 0.0f}});
    }
    return keys;
}

std::map<std::string, ClipPtr, std::less<>> Build() {
    std::map<std::string, ClipPtr, std::less<>> clips;
    auto add = [&](const std::shared_ptr<AnimationClip>& clip) { clips[clip->name] = clip; };

    auto idle = Clip("Idle", 2.0f, true);
    idle->Curve("Hips", P::LocalPosition, {{0.0f, {0, 0.9f, 0}}, {1.0f, {0, 0.92f, 0}}, {2.0f, {0, 0.9f, 0}}});
    // One key holds a limb at rest. Without these curves the arms would stay as Shoot or Throw
    // left them.
    for (const char* limb : {"LeftArm", "RightArm", "LeftLeg", "RightLeg"})
        idle->Curve(std::string("Hips/") + limb, P::LocalEulerAngles, {{0.0f, {0, 0, 0}}});
    add(idle);

    auto walk = Clip("Walk", 0.8f, true);
    walk->Curve("Hips/LeftLeg", P::LocalEulerAngles, Swing(0.8f, 30.0f, 0));
    // Half a cycle from the left leg, so the two swing in opposite directions.
    walk->Curve("Hips/RightLeg", P::LocalEulerAngles, Swing(0.8f, 30.0f, 2));
    // Arms held out in front, as the undead walk, swaying a little.
    walk->Curve("Hips/LeftArm", P::LocalEulerAngles, {{0.0f, {-80, 0, 0}}, {0.4f, {-70, 0, 0}}, {0.8f, {-80, 0, 0}}});
    walk->Curve("Hips/RightArm", P::LocalEulerAngles, {{0.0f, {-70, 0, 0}}, {0.4f, {-80, 0, 0}}, {0.8f, {-70, 0, 0}}});
    // The hips rise twice a cycle, highest at 0.2 and 0.6, when the legs are furthest apart, and
    // lowest as the legs pass each other.
    walk->Curve("Hips", P::LocalPosition, {{0.0f, {0, 0.9f, 0}}, {0.2f, {0, 0.95f, 0}}, {0.4f, {0, 0.9f, 0}}, {0.6f, {0, 0.95f, 0}}, {0.8f, {0, 0.9f, 0}}});
    add(walk);

    auto attack = Clip("Attack", 1.0f, true);
    for (const char* arm : {"Hips/LeftArm", "Hips/RightArm"})
        attack->Curve(arm, P::LocalEulerAngles, {{0.0f, {-90, 0, 0}}, {0.4f, {-160, 0, 0}}, {0.55f, {-40, 0, 0}}, {1.0f, {-90, 0, 0}}});
    // Straightens the legs, which Walk may have left in mid-swing.
    attack->Curve("Hips/LeftLeg", P::LocalEulerAngles, {{0.0f, {0, 0, 0}}});
    attack->Curve("Hips/RightLeg", P::LocalEulerAngles, {{0.0f, {0, 0, 0}}});
    // Falls on the key where the arms finish their swing down from -160 to -40, and comes again on
    // each loop. Move the two together.
    attack->events.push_back({0.55f, "Hit"});
    add(attack);

    auto shoot = Clip("Shoot", 0.25f, false);
    shoot->Curve("Hips/RightArm", P::LocalEulerAngles, {{0.0f, {-90, 0, 0}}, {0.06f, {-105, 0, 0}}, {0.25f, {-90, 0, 0}}});
    // A single key: this arm holds steady while the right one recoils.
    shoot->Curve("Hips/LeftArm", P::LocalEulerAngles, {{0.0f, {-80, 0, -20}}});
    add(shoot);

    auto toss = Clip("Throw", 0.6f, false);
    toss->Curve("Hips/RightArm", P::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {0.25f, {-200, 0, 0}}, {0.4f, {-60, 0, 0}}, {0.6f, {0, 0, 0}}});
    // Timed to the key at the end of the forward swing from -200 to -60.
    toss->events.push_back({0.4f, "Release"});
    add(toss);

    auto rewind = Clip("Rewind", 1.0f, false);
    // Ends upright because Idle, which follows, has no curve for the hips' angles and would not
    // correct them.
    rewind->Curve("Hips", P::LocalEulerAngles, {{0.0f, {-90, 0, 0}}, {1.0f, {0, 0, 0}}});
    rewind->Curve("Hips", P::LocalPosition, {{0.0f, {0, 0.25f, 0}}, {1.0f, {0, 0.9f, 0}}});
    add(rewind);

    // With length 0, ClipTime gives 0 for any time, so one key per curve is enough. The hips lie
    // as in Rewind's first keys, so getting up starts from this pose without a jump.
    auto dead = Clip("DeadStandardZombiePose", 0.0f, false);
    dead->Curve("Hips", P::LocalEulerAngles, {{0.0f, {-90, 0, 0}}});
    dead->Curve("Hips", P::LocalPosition, {{0.0f, {0, 0.25f, 0}}});
    dead->Curve("Hips/LeftArm", P::LocalEulerAngles, {{0.0f, {0, 0, -70}}});
    dead->Curve("Hips/RightArm", P::LocalEulerAngles, {{0.0f, {0, 0, 70}}});
    dead->Curve("Hips/LeftLeg", P::LocalEulerAngles, {{0.0f, {0, 0, -15}}});
    dead->Curve("Hips/RightLeg", P::LocalEulerAngles, {{0.0f, {0, 0, 15}}});
    add(dead);

    auto bounce = Clip("Bounce", 0.4f, false);
    // Starts and ends at scale 1, so the panel is left at its normal size.
    bounce->Curve("", P::LocalScale, {{0.0f, {1, 1, 1}}, {0.12f, {1.15f, 1.15f, 1}}, {0.26f, {0.95f, 0.95f, 1}}, {0.4f, {1, 1, 1}}});
    add(bounce);

    auto show = Clip("Show", 0.3f, false);
    show->Curve("", P::LocalScale, {{0.0f, {0, 0, 1}}, {0.2f, {1.1f, 1.1f, 1}}, {0.3f, {1, 1, 1}}});
    add(show);

    auto levitate = Clip("Levitate", 1.0f, false);
    levitate->Curve("", P::AnchoredPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 120, 0}}});
    // At the very end of the clip, yet still raised: the Animator leaves the state on the frame
    // after it reaches the end.
    levitate->events.push_back({1.0f, "Release"});
    add(levitate);

    // Ends at rest in place: whoever shows the header also decides when it goes.
    auto header = Clip("HeaderUp", 0.5f, false);
    // Overshoots by 8 units at 0.3 s and settles at 0, in step with the scale's peak of 1.08.
    header->Curve("", P::AnchoredPosition, {{0.0f, {0, -70, 0}}, {0.3f, {0, 8, 0}}, {0.5f, {0, 0, 0}}});
    header->Curve("", P::LocalScale, {{0.0f, {0.6f, 0.6f, 1}}, {0.3f, {1.08f, 1.08f, 1}}, {0.5f, {1, 1, 1}}});
    add(header);
    return clips;
}

const std::map<std::string, ClipPtr, std::less<>>& Clips() {
    // A local static is initialised once, even if several threads make the first call together.
    static const auto clips = Build();
    return clips;
}

}  // namespace

ClipPtr Get(std::string_view name) {
    const auto& clips = Clips();
    const auto found = clips.find(name);
    // An unknown name gives null, which a state would take as having no clip.
    return found == clips.end() ? nullptr : found->second;
}

std::shared_ptr<const AnimatorController> ZombieController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        // No defaultState is set, so the first state listed, Walk, is where it starts.
        c->states = {{"Walk", Get("Walk")}, {"Attack", Get("Attack")}};
        c->transitions = {{"", "Attack", "Attack"}, {"", "Walk", "Walk"}};
        return std::shared_ptr<const AnimatorController>{c};
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> SoldierController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->states = {{"Idle", Get("Idle")}, {"Shoot", Get("Shoot")}, {"Throw", Get("Throw")}, {"Rewind", Get("Rewind")}};
        // The first match in this order is taken, so a trigger set as Shoot ends leads straight on
        // without passing through Idle. With Shoot and Throw both set in Idle, the Animator enters
        // Shoot and then, in the same frame, Throw.
        c->transitions = {{"", "Shoot", "Shoot"}, {"", "Throw", "Throw"}, {"", "Rewind", "Rewind"},
                          {"Shoot", "Idle", "", 1.0f}, {"Throw", "Idle", "", 1.0f}, {"Rewind", "Idle", "", 1.0f}};
        return std::shared_ptr<const AnimatorController>{c};
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> PanelController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        // Idle has no clip and poses nothing, so the panel stays where the last clip put it, such
        // as 120 units up after Levitate.
        c->states = {{"Idle", nullptr}, {"Bounce", Get("Bounce")}, {"Show", Get("Show")}, {"Levitate", Get("Levitate")},
                     {"HeaderUp", Get("HeaderUp")}};
        c->transitions = {{"", "Bounce", "Bounce"}, {"", "Show", "Show"}, {"", "Levitate", "Levitate"}, {"", "HeaderUp", "HeaderUp"},
                          {"Bounce", "Idle", "", 1.0f}, {"Show", "Idle", "", 1.0f}, {"Levitate", "Idle", "", 1.0f},
                          {"HeaderUp", "Idle", "", 1.0f}};
        return std::shared_ptr<const AnimatorController>{c};
    }();
    return controller;
}

}  // namespace Engine::FigureClips
