/*
 * Checks the ballistic arc used for throws, computing a launch velocity for a given flight time
 * and then positions along the way.
 */
#include "game/tweening/TolProjectileMotion.h"

#include <gtest/gtest.h>

namespace {

using Tolvane::Tweening::TolProjectileMotion;

TEST(TolProjectileMotionArc, ThrowOverThreeUnitsPeaksHalfwayAndLandsOnTarget) {
    const glm::vec3 start{0.0f, 0.0f, 0.0f};
    const glm::vec3 target{3.0f, 0.0f, 0.0f};
    // Over 1.5 s, x needs 3 / 1.5 = 2 and y needs 9.81 * 1.5 / 2 = 7.3575. At 0.75 s the height is
    // 5.518 - 2.759 = 2.759.
    const glm::vec3 velocity = TolProjectileMotion::LaunchVelocity(start, target, 1.5f, -9.81f);
    const glm::vec3 half = TolProjectileMotion::PositionAt(start, velocity, -9.81f, 0.75f);
    EXPECT_FLOAT_EQ(half.x, 1.5f);
    EXPECT_NEAR(half.y, 2.759f, 0.0005f);
    EXPECT_EQ(half.z, 0.0f);
    const glm::vec3 end = TolProjectileMotion::PositionAt(start, velocity, -9.81f, 1.5f);
    EXPECT_NEAR(end.x, 3.0f, 1e-5f);
    EXPECT_NEAR(end.y, 0.0f, 1e-5f);
}

TEST(TolProjectileMotionArc, WithoutGravityEveryAxisMovesLinearly) {
    const glm::vec3 start{1.0f, 0.0f, -1.0f};
    const glm::vec3 velocity = TolProjectileMotion::LaunchVelocity(start, {1.0f, 2.0f, 3.0f}, 2.0f, 0.0f);
    // With no gravity the velocity is the distance over the time: (0, 2, 4) / 2.
    EXPECT_EQ(velocity, (glm::vec3{0.0f, 1.0f, 2.0f}));
    for (const float t : {0.0f, 0.5f, 1.0f, 2.0f}) {
        const glm::vec3 at = TolProjectileMotion::PositionAt(start, velocity, 0.0f, t);
        EXPECT_FLOAT_EQ(at.y, t) << t;
        EXPECT_FLOAT_EQ(at.z, -1.0f + 2.0f * t) << t;
    }
}

}  // namespace
