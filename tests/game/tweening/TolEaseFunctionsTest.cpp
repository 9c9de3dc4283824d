/*
 * Checks the easing curves both through their own functions and through GetEaseValue(), which
 * picks a curve by mode. The curve functions take a fraction from 0 to 1, while GetEaseValue()
 * takes a duration and the time passed and divides them. One table of curves drives the checks
 * that hold for each curve, and a second table holds reference values. The remaining tests fix the
 * edge cases: exact ends, unknown modes, overshoot, continuity and input beyond the range.
 */
#include "game/tweening/TolEaseFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using Tolvane::Tweening::TolEaseFunctions;
using Mode = TolEaseFunctions::EaseMode;

// Ties a mode to the function that should serve it, so a mode wired to the wrong curve shows up.
// The name only labels failures.
struct Curve {
    Mode mode;
    const char* name;
    float (*function)(float);
};

// Every curve with its own function. Linear has no function of its own.
const Curve curves[] = {
    {Mode::InSine, "InSine", &TolEaseFunctions::InSine},
    {Mode::OutSine, "OutSine", &TolEaseFunctions::OutSine},
    {Mode::InOutSine, "InOutSine", &TolEaseFunctions::InOutSine},
    {Mode::InQuad, "InQuad", &TolEaseFunctions::InQuad},
    {Mode::OutQuad, "OutQuad", &TolEaseFunctions::OutQuad},
    {Mode::InOutQuad, "InOutQuad", &TolEaseFunctions::InOutQuad},
    {Mode::InCubic, "InCubic", &TolEaseFunctions::InCubic},
    {Mode::OutCubic, "OutCubic", &TolEaseFunctions::OutCubic},
    {Mode::InOutCubic, "InOutCubic", &TolEaseFunctions::InOutCubic},
    {Mode::InQuart, "InQuart", &TolEaseFunctions::InQuart},
    {Mode::OutQuart, "OutQuart", &TolEaseFunctions::OutQuart},
    {Mode::InOutQuart, "InOutQuart", &TolEaseFunctions::InOutQuart},
    {Mode::InQuint, "InQuint", &TolEaseFunctions::InQuint},
    {Mode::OutQuint, "OutQuint", &TolEaseFunctions::OutQuint},
    {Mode::InOutQuint, "InOutQuint", &TolEaseFunctions::InOutQuint},
    {Mode::InExpo, "InExpo", &TolEaseFunctions::InExpo},
    {Mode::OutExpo, "OutExpo", &TolEaseFunctions::OutExpo},
    {Mode::InOutExpo, "InOutExpo", &TolEaseFunctions::InOutExpo},
    {Mode::InCirc, "InCirc", &TolEaseFunctions::InCirc},
    {Mode::OutCirc, "OutCirc", &TolEaseFunctions::OutCirc},
    {Mode::InOutCirc, "InOutCirc", &TolEaseFunctions::InOutCirc},
    {Mode::InBack, "InBack", &TolEaseFunctions::InBack},
    {Mode::OutBack, "OutBack", &TolEaseFunctions::OutBack},
    {Mode::InOutBack, "InOutBack", &TolEaseFunctions::InOutBack},
    {Mode::InElastic, "InElastic", &TolEaseFunctions::InElastic},
    {Mode::OutElastic, "OutElastic", &TolEaseFunctions::OutElastic},
    {Mode::InOutElastic, "InOutElastic", &TolEaseFunctions::InOutElastic},
    {Mode::InBounce, "InBounce", &TolEaseFunctions::InBounce},
    {Mode::OutBounce, "OutBounce", &TolEaseFunctions::OutBounce},
    {Mode::InOutBounce, "InOutBounce", &TolEaseFunctions::InOutBounce},
};

TEST(TolEaseFunctions, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Linear is checked through GetEaseValue(), as it has no entry in the table.
    EXPECT_EQ(TolEaseFunctions::GetEaseValue(Mode::Linear, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(TolEaseFunctions::GetEaseValue(Mode::Linear, 1.0f, 1.0f), 1.0f);
    for (const Curve& curve : curves) {
        SCOPED_TRACE(curve.name);
        // A small tolerance is allowed here because sine, root and back formulas may miss 0 or 1
        // by rounding.
        EXPECT_NEAR(curve.function(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(curve.function(1.0f), 1.0f, 1e-6f);
    }
}

// An exponential does not reach zero by itself: 2^(10(x - 1)) is about 0.00098 at x = 0. The exact
// comparison therefore holds only while the ends are handled apart from the formula. Losing that
// would make a tween start with a small jump.
TEST(TolEaseFunctions, ExpoAndElasticEndsAreExact) {
    for (const Mode mode : {Mode::InExpo, Mode::OutExpo, Mode::InOutExpo, Mode::InElastic, Mode::OutElastic,
                            Mode::InOutElastic}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(TolEaseFunctions::GetEaseValue(mode, 1.0f, 0.0f), 0.0f);
        EXPECT_EQ(TolEaseFunctions::GetEaseValue(mode, 1.0f, 1.0f), 1.0f);
    }
}

// Reference values computed independently in double precision from the textbook forms of the
// curves (constants derived, not copied), at a quarter and three quarters of the way.
struct Sample {
    // The expected values are for GetEaseValue() at times 1 and 3 of a duration of 4, which are
    // exactly 0.25 and 0.75 in binary.
    Mode mode;
    float atQuarter;
    float atThreeQuarters;
};

// The two points lie on either side of one half, so both branches of each in-out curve are
// covered. In and out forms mirror each other: InQuad gives 0.75 * 0.75 = 0.5625 at three
// quarters, and OutQuad gives 1 - 0.5625 = 0.4375 at one quarter.
TEST(TolEaseFunctions, CurvesMatchReferenceValuesOnBothHalves) {
    const Sample samples[] = {
        {Mode::InSine, 0.0761204675f, 0.617316568f},
        {Mode::OutSine, 0.382683432f, 0.923879533f},
        {Mode::InOutSine, 0.146446609f, 0.853553391f},
        {Mode::InQuad, 0.0625f, 0.5625f},
        {Mode::OutQuad, 0.4375f, 0.9375f},
        {Mode::InOutQuad, 0.125f, 0.875f},
        {Mode::InCubic, 0.015625f, 0.421875f},
        {Mode::OutCubic, 0.578125f, 0.984375f},
        {Mode::InOutCubic, 0.0625f, 0.9375f},
        {Mode::InQuart, 0.00390625f, 0.31640625f},
        {Mode::OutQuart, 0.68359375f, 0.99609375f},
        {Mode::InOutQuart, 0.03125f, 0.96875f},
        {Mode::InQuint, 0.0009765625f, 0.237304688f},
        {Mode::OutQuint, 0.762695312f, 0.999023438f},
        {Mode::InOutQuint, 0.015625f, 0.984375f},
        {Mode::InExpo, 0.00552427173f, 0.176776695f},
        {Mode::OutExpo, 0.823223305f, 0.994475728f},
        {Mode::InOutExpo, 0.015625f, 0.984375f},
        {Mode::InCirc, 0.0317541634f, 0.338562172f},
        {Mode::OutCirc, 0.661437828f, 0.968245837f},
        {Mode::InOutCirc, 0.0669872981f, 0.933012702f},
        {Mode::InBack, -0.0641365625f, 0.182590312f},
        {Mode::OutBack, 0.817409688f, 1.06413656f},
        {Mode::InOutBack, -0.0996818437f, 1.09968184f},
        {Mode::InElastic, -0.00552427173f, 0.0883883476f},
        {Mode::OutElastic, 0.911611652f, 1.00552427f},
        {Mode::InOutElastic, 0.0119694444f, 0.988030556f},
        {Mode::InBounce, 0.02734375f, 0.52734375f},
        {Mode::OutBounce, 0.47265625f, 0.97265625f},
        {Mode::InOutBounce, 0.1171875f, 0.8828125f},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(static_cast<int>(sample.mode));
        EXPECT_NEAR(TolEaseFunctions::GetEaseValue(sample.mode, 4.0f, 1.0f), sample.atQuarter, 2e-6f);
        EXPECT_NEAR(TolEaseFunctions::GetEaseValue(sample.mode, 4.0f, 3.0f), sample.atThreeQuarters, 2e-6f);
    }
}

// Walks 21 points from 0 to 2 over a duration of 2. Both sides divide by the same number, so they
// must agree bit for bit; a tolerance here could hide a neighbouring curve.
TEST(TolEaseFunctions, GetEaseValueAgreesWithEachCurveFunction) {
    for (const Curve& curve : curves) {
        SCOPED_TRACE(curve.name);
        for (int step = 0; step <= 20; ++step) {
            const float progress = 0.1f * static_cast<float>(step);
            EXPECT_EQ(TolEaseFunctions::GetEaseValue(curve.mode, 2.0f, progress), curve.function(progress / 2.0f));
        }
    }
}

TEST(TolEaseFunctions, WorkedValues) {
    // One second of two is half the way, and 0.5 squared is 0.25.
    EXPECT_EQ(TolEaseFunctions::GetEaseValue(Mode::InQuad, 2.0f, 1.0f), 0.25f);
    EXPECT_EQ(TolEaseFunctions::GetEaseValue(Mode::Linear, 4.0f, 1.0f), 0.25f);
    // 0.5 lies between 1/2.75 and 2/2.75, so the second bounce applies, centred on 1.5/2.75 =
    // 0.545. Its square term adds 0.015625 to 0.75.
    EXPECT_FLOAT_EQ(TolEaseFunctions::OutBounce(0.5f), 7.5625f * (0.5f - 0.54545456f) * (0.5f - 0.54545456f) + 0.75f);
    EXPECT_NEAR(TolEaseFunctions::OutBounce(0.5f), 0.765625f, 1e-6f);
    // Exactly one half belongs to the second half of an in-out curve.
    EXPECT_EQ(TolEaseFunctions::InOutQuad(0.5f), 0.5f);
}

// Values that match no curve must still give a usable result, here 1/4 as for Linear, rather than
// fail.
TEST(TolEaseFunctions, UnknownModeEasesLinearly) {
    for (const int32_t raw : {31, -1, 1000}) {
        EXPECT_EQ(TolEaseFunctions::GetEaseValue(static_cast<Mode>(raw), 4.0f, 1.0f), 0.25f) << raw;
    }
}

// Back curves leave the range 0 to 1 on purpose: InBack(0.2) is about -0.046. Whoever applies one
// must accept values before the start and past the target.
TEST(TolEaseFunctions, BackCurvesOvershootBetweenTheEnds) {
    EXPECT_LT(TolEaseFunctions::InBack(0.2f), 0.0f);
    EXPECT_GT(TolEaseFunctions::OutBack(0.8f), 1.0f);
    EXPECT_LT(TolEaseFunctions::InOutBack(0.1f), 0.0f);
    EXPECT_GT(TolEaseFunctions::InOutBack(0.9f), 1.0f);
}

// Neighbouring bounces meet at height 1 on each of the three edges. For example, at 1/2.75 the
// first gives 7.5625 / 2.75² = 1 and the second 0.25 + 0.75 = 1.
TEST(TolEaseFunctions, BounceHasNoJumpAtItsEdges) {
    // A wrong offset constant shows as a step where one bounce hands over to the next.
    for (const double edge : {1.0 / 2.75, 2.0 / 2.75, 2.5 / 2.75}) {
        // Takes the closest floats on both sides of the edge, so that each falls into a different
        // bounce.
        const float below = std::nextafter(static_cast<float>(edge), 0.0f);
        const float above = std::nextafter(static_cast<float>(edge), 1.0f);
        EXPECT_NEAR(TolEaseFunctions::OutBounce(below), TolEaseFunctions::OutBounce(above), 1e-5f) << edge;
    }
}

// Time past the duration runs on along the curve: 2 of 1 gives 2 for Linear and 4 for InQuad.
// Keeping time within the duration is up to the caller.
TEST(TolEaseFunctions, InputsAreNotClamped) {
    EXPECT_EQ(TolEaseFunctions::GetEaseValue(Mode::Linear, 1.0f, 2.0f), 2.0f);
    EXPECT_EQ(TolEaseFunctions::InQuad(2.0f), 4.0f);
}

}  // namespace
