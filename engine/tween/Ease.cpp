/*
 * Maps a tween's progress x, from 0 to 1, to an eased fraction that starts at 0 and ends at 1, up
 * to rounding. Evaluate picks the curve by its stored value, and each curve is a pure function of
 * x. An Out curve is its In curve turned about the centre, Out(x) = 1 - In(1 - x), and an InOut
 * curve joins two half-size pieces at (0.5, 0.5). Back and elastic curves leave the 0 to 1 range
 * on the way, so users of the result must accept that.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine {

namespace {

// The constants are written as the single-precision values the curves were tuned with; deriving
// them at run time (c1 * 1.525f and so on) could round differently on another compiler.
constexpr float pi = 3.1415927f;
constexpr float backOvershoot = 1.70158f;         // c1
constexpr float backCubic = 2.70158f;             // c1 + 1
constexpr float inOutBack = 2.5949094f;           // c1 * 1.525
constexpr float inOutBackCubic = 3.5949094f;      // c2 + 1
constexpr float inOutBackCubicTwice = 7.189819f;  // 2 (c2 + 1)
constexpr float elasticAngle = 2.0943952f;        // 2 pi / 3
constexpr float inOutElasticAngle = 1.3962635f;   // 2 pi / 4.5
// 2.75 squared, so the first bounce arc reaches 1 at x = 1 / 2.75.
constexpr float bounce = 7.5625f;

// Integer powers by repeated multiplication: std::pow(float, int) would widen to double.
constexpr float Square(float v) { return v * v; }
constexpr float Cube(float v) { return v * v * v; }
constexpr float Fourth(float v) { return v * v * v * v; }
constexpr float Fifth(float v) { return v * v * v * v * v; }

float TwoTo(float y) { return std::pow(2.0f, y); }

}  // namespace

// x is passed on unclamped. The switch has no default label, so a compiler that checks enumeration
// switches can report a curve left out here.
float EaseCurves::Evaluate(Ease ease, float x) {
    switch (ease) {
        case Ease::Linear: return x;
        case Ease::InSine: return InSine(x);
        case Ease::OutSine: return OutSine(x);
        case Ease::InOutSine: return InOutSine(x);
        case Ease::InQuad: return InQuad(x);
        case Ease::OutQuad: return OutQuad(x);
        case Ease::InOutQuad: return InOutQuad(x);
        case Ease::InCubic: return InCubic(x);
        case Ease::OutCubic: return OutCubic(x);
        case Ease::InOutCubic: return InOutCubic(x);
        case Ease::InQuart: return InQuart(x);
        case Ease::OutQuart: return OutQuart(x);
        case Ease::InOutQuart: return InOutQuart(x);
        case Ease::InQuint: return InQuint(x);
        case Ease::OutQuint: return OutQuint(x);
        case Ease::InOutQuint: return InOutQuint(x);
        case Ease::InExpo: return InExpo(x);
        case Ease::OutExpo: return OutExpo(x);
        case Ease::InOutExpo: return InOutExpo(x);
        case Ease::InCirc: return InCirc(x);
        case Ease::OutCirc: return OutCirc(x);
        case Ease::InOutCirc: return InOutCirc(x);
        case Ease::InBack: return InBack(x);
        case Ease::OutBack: return OutBack(x);
        case Ease::InOutBack: return InOutBack(x);
        case Ease::InElastic: return InElastic(x);
        case Ease::OutElastic: return OutElastic(x);
        case Ease::InOutElastic: return InOutElastic(x);
        case Ease::InBounce: return InBounce(x);
        case Ease::OutBounce: return OutBounce(x);
        case Ease::InOutBounce: return InOutBounce(x);
    }
    // A stored number the enumeration does not know (an asset from a newer build) eases linearly.
    return x;
}

// A quarter of a cosine wave: x = 0.5 gives 1 - cos(45 degrees), about 0.293.
float EaseCurves::InSine(float x) { return 1.0f - std::cos(x * pi / 2.0f); }
float EaseCurves::OutSine(float x) { return std::sin(x * pi / 2.0f); }
float EaseCurves::InOutSine(float x) { return (1.0f - std::cos(x * pi)) / 2.0f; }

float EaseCurves::InQuad(float x) { return Square(x); }
float EaseCurves::OutQuad(float x) { return 1.0f - Square(1.0f - x); }
float EaseCurves::InOutQuad(float x) {
    // The factor 2 makes the first half equal Square(2x) / 2, so both halves meet at 0.5. x = 0.25
    // gives 0.125 and x = 0.75 gives 1 - 0.25 / 2 = 0.875. The higher powers follow the same
    // pattern with 4, 8 and 16.
    return x < 0.5f ? 2.0f * Square(x) : 1.0f - Square(2.0f - 2.0f * x) / 2.0f;
}

float EaseCurves::InCubic(float x) { return Cube(x); }
float EaseCurves::OutCubic(float x) { return 1.0f - Cube(1.0f - x); }
float EaseCurves::InOutCubic(float x) {
    return x < 0.5f ? 4.0f * Cube(x) : 1.0f - Cube(2.0f - 2.0f * x) / 2.0f;
}

float EaseCurves::InQuart(float x) { return Fourth(x); }
float EaseCurves::OutQuart(float x) { return 1.0f - Fourth(1.0f - x); }
float EaseCurves::InOutQuart(float x) {
    return x < 0.5f ? 8.0f * Fourth(x) : 1.0f - Fourth(2.0f - 2.0f * x) / 2.0f;
}

float EaseCurves::InQuint(float x) { return Fifth(x); }
float EaseCurves::OutQuint(float x) { return 1.0f - Fifth(1.0f - x); }
float EaseCurves::InOutQuint(float x) {
    return x < 0.5f ? 16.0f * Fifth(x) : 1.0f - Fifth(2.0f - 2.0f * x) / 2.0f;
}

// The exact comparisons with 0 and 1 pin the ends, which the exponentials only approach.
float EaseCurves::InExpo(float x) { return x == 0.0f ? 0.0f : TwoTo(10.0f * x - 10.0f); }
// Without the test, x = 1 would give 1 - 1/1024, about 0.999, and the value would stop short of
// its end.
float EaseCurves::OutExpo(float x) { return x == 1.0f ? 1.0f : 1.0f - TwoTo(-10.0f * x); }
float EaseCurves::InOutExpo(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // At x = 0.5 the exponent is 0, so the second piece starts at (2 - 1) / 2 = 0.5, where the
    // first one arrives.
    return x < 0.5f ? TwoTo(20.0f * x - 10.0f) / 2.0f : (2.0f - TwoTo(10.0f - 20.0f * x)) / 2.0f;
}

// An arc of the unit circle: x = 0.6 gives 1 - 0.8 = 0.2. Beyond 1 the root's argument turns
// negative and the result is NaN, so x must stay in range.
float EaseCurves::InCirc(float x) { return 1.0f - std::sqrt(1.0f - Square(x)); }
float EaseCurves::OutCirc(float x) { return std::sqrt(1.0f - Square(x - 1.0f)); }
float EaseCurves::InOutCirc(float x) {
    return x < 0.5f ? (1.0f - std::sqrt(1.0f - Square(2.0f * x))) / 2.0f
                    : (std::sqrt(1.0f - Square(2.0f - 2.0f * x)) + 1.0f) / 2.0f;
}

// The two factors differ by 1, which makes the end exactly the target. In between the square term
// wins at first, and the curve dips to about -0.1 near x = 0.42.
float EaseCurves::InBack(float x) { return backCubic * Cube(x) - backOvershoot * Square(x); }
float EaseCurves::OutBack(float x) {
    return 1.0f + backCubic * Cube(x - 1.0f) + backOvershoot * Square(x - 1.0f);
}
float EaseCurves::InOutBack(float x) {
    // The cubic factor is doubled because x here is only half of the 2x that is squared. x = 0.25
    // gives 0.25 * (1.797 - 2.595) / 2, about -0.1.
    if (x < 0.5f) return Square(2.0f * x) * (inOutBackCubicTwice * x - inOutBack) / 2.0f;
    // u runs from -1 to 0 over the second half; at -1 the sum is (-1 + 2) / 2 = 0.5, which joins
    // the first half.
    const float u = 2.0f * x - 2.0f;
    return (Square(u) * (inOutBackCubic * u + inOutBack) + 2.0f) / 2.0f;
}

float EaseCurves::InElastic(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // The sine repeats every 0.3 of x while its height doubles every 0.1. At x = 0 the formula
    // would leave about -0.0005, hence the exact test above.
    return -TwoTo(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * elasticAngle);
}
float EaseCurves::OutElastic(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // The largest overshoot comes early: x = 0.15 gives 2^-1.5 * sin(90 degrees) + 1, about 1.35.
    return TwoTo(-10.0f * x) * std::sin((10.0f * x - 0.75f) * elasticAngle) + 1.0f;
}
float EaseCurves::InOutElastic(float x) {
    if (x == 0.0f) return 0.0f;
    if (x == 1.0f) return 1.0f;
    // Both halves share this wave. At x = 0.5 it is sin(-90 degrees) = -1, so either branch gives
    // 0.5 there.
    const float wave = std::sin((20.0f * x - 11.125f) * inOutElasticAngle);
    return x < 0.5f ? -(TwoTo(20.0f * x - 10.0f) * wave) / 2.0f
                    : TwoTo(10.0f - 20.0f * x) * wave / 2.0f + 1.0f;
}

float EaseCurves::InBounce(float x) { return 1.0f - OutBounce(1.0f - x); }
// Four parabolas of equal steepness that touch 1 where they meet. The later ones sag to 0.75,
// 0.9375 and 0.984375, so each edge, centre and floor must change together.
float EaseCurves::OutBounce(float x) {
    if (x < 0.36363637f) return bounce * Square(x);
    if (x < 0.72727275f) return bounce * Square(x - 0.54545456f) + 0.75f;
    // The third edge is the exact 2.5 / 2.75, compared with x widened to double.
    if (static_cast<double>(x) < 0.9090909090909091) return bounce * Square(x - 0.8181818f) + 0.9375f;
    return bounce * Square(x - 0.95454544f) + 0.984375f;
}
float EaseCurves::InOutBounce(float x) {
    // Each half runs a full bounce at half height: x = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 -
    // 0.765625) / 2, about 0.117.
    return x < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * x)) / 2.0f : (1.0f + OutBounce(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace Engine
