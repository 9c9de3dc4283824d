/*
 * Every overload ends in the same scalar formula: the float one calls it directly, the vector ones
 * loop over their axes, and the colour one goes through the four-component vector. The ease factor
 * is worked out before the components, and `dynamic` then picks the route for each of them.
 * Nothing is stored between calls, so the caller passes the start, the current value and the step
 * every frame.
 */
#include "game/tweening/TolTweenMaker.h"

namespace Tolvane::Tweening {

namespace {

// One frame of one component. `ease` is only read on the eased route; it is computed once per
// frame by the caller because it is the same for every component.
float Component(float duration, float progressTime, float from, float to, bool dynamic, float ease,
                float staticStart, float step) {
    // Needs progressTime strictly below duration, or this divides by zero; TolTweener::Proceed
    // only asks for a value while that holds. With duration 1, step 0.25, progress 0.5, from 2 and
    // to 10, the result is 2 + 8 / 0.5 * 0.25 = 6. The next frame, at progress 0.75, gives 6 + 4 /
    // 0.25 * 0.25 = 10.
    if (dynamic) return from + (to - from) / (duration - progressTime) * step;
    // `from` plays no part here: a start of 2, a target of 10 and an ease of 0.25 give 4 wherever
    // the value is now.
    return staticStart + (to - staticStart) * ease;
}

template <typename Vector>
Vector Components(float duration, float progressTime, const Vector& from, const Vector& to, bool dynamic,
                  TolEaseFunctions::EaseMode mode, const Vector& staticStart, float step) {
    const float ease = dynamic ? 0.0f : TolEaseFunctions::GetEaseValue(mode, duration, progressTime);
    Vector next{};
    // In glm, length() is the type's component count and length_type the type its index operator
    // takes, so one body serves all three vector sizes.
    for (typename Vector::length_type i = 0; i < Vector::length(); ++i) {
        next[i] = Component(duration, progressTime, from[i], to[i], dynamic, ease, staticStart[i], step);
    }
    return next;
}

}  // namespace

float TolTweenMaker::Interpolate(float duration, float progressTime, float from, float to, bool dynamic,
                                 EaseMode mode, float staticStart, float step) {
    const float ease = dynamic ? 0.0f : TolEaseFunctions::GetEaseValue(mode, duration, progressTime);
    return Component(duration, progressTime, from, to, dynamic, ease, staticStart, step);
}

glm::vec2 TolTweenMaker::Interpolate(float duration, float progressTime, glm::vec2 from, glm::vec2 to,
                                     bool dynamic, EaseMode mode, glm::vec2 staticStart, float step) {
    return Components(duration, progressTime, from, to, dynamic, mode, staticStart, step);
}

glm::vec3 TolTweenMaker::Interpolate(float duration, float progressTime, glm::vec3 from, glm::vec3 to,
                                     bool dynamic, EaseMode mode, glm::vec3 staticStart, float step) {
    return Components(duration, progressTime, from, to, dynamic, mode, staticStart, step);
}

glm::vec4 TolTweenMaker::Interpolate(float duration, float progressTime, glm::vec4 from, glm::vec4 to,
                                     bool dynamic, EaseMode mode, glm::vec4 staticStart, float step) {
    return Components(duration, progressTime, from, to, dynamic, mode, staticStart, step);
}

Engine::Color TolTweenMaker::Interpolate(float duration, float progressTime, Engine::Color from, Engine::Color to,
                                         bool dynamic, EaseMode mode, Engine::Color staticStart, float step) {
    // Channels travel as r, g, b, a in x, y, z, w and must come back in that order. Alpha is
    // interpolated like the rest, and no channel is clamped here.
    const glm::vec4 next = Interpolate(duration, progressTime, glm::vec4{from.r, from.g, from.b, from.a},
                                       glm::vec4{to.r, to.g, to.b, to.a}, dynamic, mode,
                                       glm::vec4{staticStart.r, staticStart.g, staticStart.b, staticStart.a}, step);
    return {next.x, next.y, next.z, next.w};
}

// At a time scale of 0.5, a 0.02 s real frame arrives as a delta of 0.01 and gives a step of
// 0.005, or 0.01 with `ignoreTimeScale`, which drops only the second factor.
float TolTweenMaker::DeltaTime(const Engine::Time& time, bool ignoreTimeScale) {
    // The frame delta already carries the time scale; the second factor is deliberate: the
    // game's tween durations are tuned to it.
    return ignoreTimeScale ? time.DeltaTime() : time.DeltaTime() * time.TimeScale();
}

}  // namespace Tolvane::Tweening
