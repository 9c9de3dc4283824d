#pragma once
// A clip: curves over time for transforms in a figure (by path from the animated root, like
// "Hips/LeftArm"), and named events at moments of the clip. Curves are piecewise linear between
// keyframes and hold their first and last values outside them.

#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Transform;

enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,  // degrees
    LocalScale,
    AnchoredPosition,  // UI rectangles: x and y
};

struct Keyframe {
    float time = 0.0f;  // seconds
    glm::vec3 value{0.0f};
};

struct AnimationCurve {
    std::string path;  // "" is the animated root itself
    AnimatedProperty property = AnimatedProperty::LocalEulerAngles;
    std::vector<Keyframe> keys;  // in time order

    glm::vec3 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds; 0 is a still pose
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // Adds a curve and returns it for its keys.
    AnimationCurve& Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    // Poses the transforms under `root` as at `time` seconds (wrapped when looping).
    void Sample(Transform& root, float time) const;
    // The transform each curve animates under `root`, one per curve in order (empty where its path
    // leads nowhere), into `targets`: what Sample looks for, for players that sample every frame.
    // They stay right while Runtime::HierarchyVersion does.
    void FindTargets(Transform& root, std::vector<Ref<Transform>>& targets) const;
    // Poses `targets` (FindTargets' answer for this clip) as at `time` seconds.
    void Sample(std::span<const Ref<Transform>> targets, float time) const;
    // The clip time of an absolute play time: wrapped for loops, held at the end otherwise.
    float ClipTime(float time) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Engine
