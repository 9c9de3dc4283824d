/*
 * Turns a play time into a pose: ClipTime wraps or holds the time, each curve is evaluated at it,
 * and Pose writes the value to the curve's property. One Sample finds its targets by path on every
 * call; the other takes the list FindTargets made and pairs it with the curves by index, so the
 * curves must not change in between.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string_view>

namespace Engine {
namespace {

void Pose(const AnimationCurve& curve, Transform& target, float at) {
    const glm::vec3 value = curve.Evaluate(at);
    switch (curve.property) {
        case AnimatedProperty::LocalPosition: target.SetLocalPosition(value); break;
        case AnimatedProperty::LocalEulerAngles: target.SetLocalEulerAngles(value); break;
        case AnimatedProperty::LocalScale: target.SetLocalScale(value); break;
        case AnimatedProperty::AnchoredPosition:
            // Without a RectTransform on the target the curve has no effect.
            if (auto* rect = target.GetGameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition({value.x, value.y});
            break;
    }
}

}  // namespace

glm::vec3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return glm::vec3{0.0f};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.4 and time 0.25, t is 0.25, a quarter of the way from a to b.
            // Two keys at one time make a step: that time gives the first one's value, later times
            // start from the second.
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

AnimationCurve& AnimationClip::Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    curves.push_back({std::move(path), property, std::move(keys)});
    // The reference holds until the next curve is added, which may move the vector's elements.
    return curves.back();
}

float AnimationClip::ClipTime(float time) const {
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        const float wrapped = std::fmod(time, length);
        // fmod keeps the sign: -0.25 in a clip of length 1 stays -0.25 and wraps to 0.75. A time
        // equal to the length wraps to 0.
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return time < 0.0f ? 0.0f : (time > length ? length : time);
}

void AnimationClip::Sample(Transform& root, float time) const {
    const float at = ClipTime(time);
    for (const AnimationCurve& curve : curves)
        if (Transform* target = root.FindPath(curve.path)) Pose(curve, *target, at);
}

void AnimationClip::FindTargets(Transform& root, std::vector<Ref<Transform>>& targets) const {
    targets.clear();
    // A path that leads nowhere still takes a slot, or later targets would pair with the wrong
    // curves.
    for (const AnimationCurve& curve : curves) targets.emplace_back(root.FindPath(curve.path));
}

void AnimationClip::Sample(std::span<const Ref<Transform>> targets, float time) const {
    const float at = ClipTime(time);
    for (size_t i = 0; i < curves.size() && i < targets.size(); ++i)
        if (Transform* target = targets[i].Get()) Pose(curves[i], *target, at);
}

}  // namespace Engine
