/*
 * Checks the pure step function behind a tween on its two routes. The eased route computes the
 * value from the captured start and the time passed, while the dynamic route moves on from the
 * current value by a share of what is left. Vectors must behave like separate floats.
 */
#include "game/tweening/TolTweenMaker.h"

#include <gtest/gtest.h>

namespace {

using Tolvane::Tweening::TolTweenMaker;
using Mode = Tolvane::Tweening::TolEaseFunctions::EaseMode;

TEST(TolTweenMaker, EasedRouteDependsOnlyOnTheCapturedStart) {
    // `from` is what others left in the value; the eased route ignores it.
    EXPECT_EQ(TolTweenMaker::Interpolate(1.0f, 0.25f, 99.0f, 10.0f, false, Mode::Linear, 0.0f, 0.25f), 2.5f);
    EXPECT_EQ(TolTweenMaker::Interpolate(1.0f, 0.5f, -3.0f, 10.0f, false, Mode::Linear, 0.0f, 0.25f), 5.0f);
    // Half of the duration gives 0.25 under InQuad, and 0.25 of 8 is 2.
    EXPECT_EQ(TolTweenMaker::Interpolate(2.0f, 1.0f, 0.0f, 8.0f, false, Mode::InQuad, 0.0f, 0.1f), 2.0f);
}

// The share is the step divided by the time left after it. From 4 with 0.5 s left and a step of
// 0.25, half of the remaining 6 is added, giving 7.
TEST(TolTweenMaker, DynamicRouteCoversTheFrameShareOfWhatRemains) {
    // 10 to go, 0.75 s left after this frame's 0.25 s: a third of the way.
    EXPECT_FLOAT_EQ(TolTweenMaker::Interpolate(1.0f, 0.25f, 0.0f, 10.0f, true, Mode::Linear, 0.0f, 0.25f), 10.0f / 3.0f);
    // The start captured at creation plays no part.
    EXPECT_FLOAT_EQ(TolTweenMaker::Interpolate(1.0f, 0.5f, 4.0f, 10.0f, true, Mode::Linear, -50.0f, 0.25f), 7.0f);
}

// A step equal to the time left gives a share of exactly 1 and lands on the target; a longer step
// overshoots it.
TEST(TolTweenMaker, DynamicRouteCanPassTheTargetWhenLessThanTwoStepsRemain) {
    // 0.1 s left but a 0.25 s step: 2.5 times the remaining way.
    EXPECT_FLOAT_EQ(TolTweenMaker::Interpolate(1.0f, 0.9f, 8.0f, 10.0f, true, Mode::Linear, 0.0f, 0.25f), 13.0f);
}

TEST(TolTweenMaker, VectorsMoveEachComponentAsItsOwnFloat) {
    const glm::vec4 from{1.0f, -2.0f, 0.5f, 3.0f};
    const glm::vec4 to{5.0f, 2.0f, -1.5f, 3.0f};
    const glm::vec4 start{0.0f, 1.0f, 2.0f, -4.0f};
    for (const bool dynamic : {false, true}) {
        // The dynamic route is paired with Linear, and the eased one with a curve that can
        // overshoot.
        const Mode mode = dynamic ? Mode::Linear : Mode::OutBack;
        const glm::vec4 v4 = TolTweenMaker::Interpolate(3.0f, 1.2f, from, to, dynamic, mode, start, 0.3f);
        const glm::vec3 v3 = TolTweenMaker::Interpolate(3.0f, 1.2f, glm::vec3{from}, glm::vec3{to}, dynamic, mode,
                                                        glm::vec3{start}, 0.3f);
        const glm::vec2 v2 = TolTweenMaker::Interpolate(3.0f, 1.2f, glm::vec2{from}, glm::vec2{to}, dynamic, mode,
                                                        glm::vec2{start}, 0.3f);
        for (int i = 0; i < 4; ++i) {
            const float one = TolTweenMaker::Interpolate(3.0f, 1.2f, from[i], to[i], dynamic, mode, start[i], 0.3f);
            // Compared exactly, since each component must go through the same arithmetic as a
            // single float.
            EXPECT_EQ(v4[i], one) << i;
            if (i < 3) {
                EXPECT_EQ(v3[i], one) << i;
            }
            if (i < 2) {
                EXPECT_EQ(v2[i], one) << i;
            }
        }
    }
}

}  // namespace
