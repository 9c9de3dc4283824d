#pragma once
// Ease curves of the game's tween library: each maps the elapsed fraction x of a tween to the
// fraction of the way from start to target that the value has covered. They are Penner's
// equations with fixed single-precision constants, so every machine computes the same frames.
// Every curve gives 0 at x = 0 and 1 at x = 1; the back curves overshoot in between, the elastic
// ones oscillate. Inputs are not clamped: outside [0, 1] the formulas simply continue.

#include "engine/tween/Ease.h"

#include <cstdint>

namespace Tolvane::Tweening {

class TolEaseFunctions {
public:
    // The curve a tween uses; the numbers are stable and may be stored by designers. It is the
    // engine's own list: both tween libraries ease by the same curves.
    using EaseMode = Engine::Ease;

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
