#pragma once
// The interpolation stage of the game's tweens: given where a tween stands, computes the value
// it writes this frame. Every component (x, y, z, w) is computed on its own with the same float
// operations, so a vector tween moves each axis exactly as a float tween of that axis would.
//
// Two routes:
// - eased (not dynamic): start + (target - start) * ease(progress / duration). Only the start
//   captured at creation counts; whatever others wrote to the value meanwhile is overwritten.
// - dynamic: from + (target - from) / (duration - progress) * step, with `from` read this frame.
//   A value pushed around by others still arrives on time. The share of the remaining way is not
//   capped at 1, so when less than two steps remain the value can pass the target for one frame;
//   the tween's last frame then writes the target exactly.
// `progressTime` is the tween time after this frame's step has been added.

#include "game/tweening/TolEaseFunctions.h"

#include "engine/core/Time.h"
#include "engine/ui/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Tolvane::Tweening {

class TolTweenMaker {
public:
    using EaseMode = TolEaseFunctions::EaseMode;

    TolTweenMaker() = delete;

    // The next value for a frame whose step (seconds of tween time) is `step`.
    static float Interpolate(float duration, float progressTime, float from, float to, bool dynamic, EaseMode mode,
                             float staticStart, float step);
    static glm::vec2 Interpolate(float duration, float progressTime, glm::vec2 from, glm::vec2 to, bool dynamic,
                                 EaseMode mode, glm::vec2 staticStart, float step);
    static glm::vec3 Interpolate(float duration, float progressTime, glm::vec3 from, glm::vec3 to, bool dynamic,
                                 EaseMode mode, glm::vec3 staticStart, float step);
    static glm::vec4 Interpolate(float duration, float progressTime, glm::vec4 from, glm::vec4 to, bool dynamic,
                                 EaseMode mode, glm::vec4 staticStart, float step);
    static Engine::Color Interpolate(float duration, float progressTime, Engine::Color from, Engine::Color to,
                                     bool dynamic, EaseMode mode, Engine::Color staticStart, float step);

    // The next value of a tween in this frame, with the step of the time step rule.
    template <class T>
    static T Maker(const Engine::Time& time, float duration, float progressTime, T from, T to, bool dynamic,
                   EaseMode mode, T staticStart, bool ignoreTimeScale) {
        return Interpolate(duration, progressTime, from, to, dynamic, mode, staticStart,
                           DeltaTime(time, ignoreTimeScale));
    }

    // One frame's step of tween time: the frame's delta time (already scaled) times the time
    // scale once more, unless `ignoreTimeScale`.
    static float DeltaTime(const Engine::Time& time, bool ignoreTimeScale);
};

}  // namespace Tolvane::Tweening
