#pragma once
// Ease curves of the game's tween library: each maps the elapsed fraction x of a tween to the
// fraction of the way from start to target that the value has covered. They are Penner's
// equations with fixed single-precision constants, so every machine computes the same frames.
// Every curve gives 0 at x = 0 and 1 at x = 1; the back curves overshoot in between, the elastic
// ones oscillate. Inputs are not clamped: outside [0, 1] the formulas simply continue.

#include <cstdint>

namespace Tolvane::Tweening {

class TolEaseFunctions {
public:
    // The curve a tween uses; the numbers are stable and may be stored by designers.
    enum class EaseMode : int32_t {
        Linear = 0,
        InSine = 1,
        OutSine = 2,
        InOutSine = 3,
        InQuad = 4,
        OutQuad = 5,
        InOutQuad = 6,
        InCubic = 7,
        OutCubic = 8,
        InOutCubic = 9,
        InQuart = 10,
        OutQuart = 11,
        InOutQuart = 12,
        InQuint = 13,
        OutQuint = 14,
        InOutQuint = 15,
        InExpo = 16,
        OutExpo = 17,
        InOutExpo = 18,
        InCirc = 19,
        OutCirc = 20,
        InOutCirc = 21,
        InBack = 22,
        OutBack = 23,
        InOutBack = 24,
        InElastic = 25,
        OutElastic = 26,
        InOutElastic = 27,
        InBounce = 28,
        OutBounce = 29,
        InOutBounce = 30,
    };

    TolEaseFunctions() = delete;

    // f(progressTime / duration) for `mode`. A mode outside the enumeration eases linearly.
    // `duration` 0 divides by zero under floating-point rules; the tween engine never passes it.
    static float GetEaseValue(EaseMode mode, float duration, float progressTime);

    // The curves, each taking the elapsed fraction x.
    static float InSine(float x);
    static float OutSine(float x);
    static float InOutSine(float x);
    static float InQuad(float x);
    static float OutQuad(float x);
    static float InOutQuad(float x);
    static float InCubic(float x);
    static float OutCubic(float x);
    static float InOutCubic(float x);
    static float InQuart(float x);
    static float OutQuart(float x);
    static float InOutQuart(float x);
    static float InQuint(float x);
    static float OutQuint(float x);
    static float InOutQuint(float x);
    static float InExpo(float x);
    static float OutExpo(float x);
    static float InOutExpo(float x);
    static float InCirc(float x);
    static float OutCirc(float x);
    static float InOutCirc(float x);
    static float InBack(float x);
    static float OutBack(float x);
    static float InOutBack(float x);
    static float InElastic(float x);
    static float OutElastic(float x);
    static float InOutElastic(float x);
    static float InBounce(float x);
    static float OutBounce(float x);
    static float InOutBounce(float x);
};

}  // namespace Tolvane::Tweening
