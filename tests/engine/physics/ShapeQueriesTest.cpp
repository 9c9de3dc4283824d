/*
 * Checks ray and overlap queries against hand-computed answers for a sphere, a box and a capsule
 * centred on the origin. Ray cases run from one table that picks the query by shape number and
 * compares the distance travelled and the surface normal; a negative distance stands for a miss.
 * Two further tests cover the axis a capsule lies along and the exact reach at which a sphere
 * begins to touch another shape.
 */
#include "engine/physics/ShapeQueries.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

namespace Q = Engine::ShapeQueries;

TEST(ShapeQueries, RaysEnterEachShapeWhereTheyShould) {
    struct Case {
        const char* name;
        int shape;  // 0 sphere r = 1, 1 box (1, 2, 3), 2 capsule r = 0.5 with caps 1 from the centre along Y
        glm::vec3 origin, direction;
        float distance;  // negative: a miss
        glm::vec3 normal;
    };
    // A ray that starts inside a shape or on its surface counts as a miss, while a tangent ray
    // counts as a hit. The slanted ray passes z = -3 after 1 unit along each axis but x = -1 only
    // after 2, so it enters through the x side at 2 * sqrt(2). The off-centre cap ray meets the
    // cap sqrt(0.25 - 0.09) = 0.4 above the cap's centre, at y = 1.4.
    const Case cases[] = {
        {"sphere head on", 0, {0, 0, -5}, {0, 0, 1}, 4.0f, {0, 0, -1}},
        {"sphere grazed", 0, {1, 0, -5}, {0, 0, 1}, 5.0f, {1, 0, 0}},
        {"sphere passed by", 0, {1.01f, 0, -5}, {0, 0, 1}, -1.0f, {}},
        {"sphere behind", 0, {0, 0, 5}, {0, 0, 1}, -1.0f, {}},
        {"sphere from inside", 0, {0, 0, 0.5f}, {0, 0, 1}, -1.0f, {}},
        {"sphere from its surface", 0, {0, 0, -1}, {0, 0, 1}, -1.0f, {}},
        {"box side", 1, {-5, 0, 0}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
        {"box top", 1, {0.5f, 10, 2.5f}, {0, -1, 0}, 8.0f, {0, 1, 0}},
        {"box slanted", 1, {-3, 0, -4}, glm::normalize(glm::vec3(1, 0, 1)), 2.0f * 1.41421356f, {-1, 0, 0}},
        {"box missed", 1, {-5, 2.5f, 0}, {1, 0, 0}, -1.0f, {}},
        {"box from inside", 1, {0, 0, 0}, {1, 0, 0}, -1.0f, {}},
        {"capsule side", 2, {-5, 0, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        {"capsule cap from above", 2, {0, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        {"capsule cap off centre", 2, {0.3f, 5, 0}, {0, -1, 0}, 4.0f - 0.4f, {0.6f, 0.8f, 0}},
        {"capsule from inside", 2, {0, 1.2f, 0}, {0, 1, 0}, -1.0f, {}},
    };
    for (const Case& c : cases) {
        // No unit normal is near (9, 9, 9), so a hit that leaves the normal unwritten fails the
        // comparison below.
        glm::vec3 normal{9.0f};
        float distance = -1.0f;
        switch (c.shape) {
        case 0: distance = Q::RaySphere(c.origin, c.direction, 1.0f, normal); break;
        case 1: distance = Q::RayBox(c.origin, c.direction, {1, 2, 3}, normal); break;
        case 2: distance = Q::RayCapsule(c.origin, c.direction, 0.5f, 1.0f, 1, normal); break;
        }
        if (c.distance < 0.0f) {
            EXPECT_LT(distance, 0.0f) << c.name;
            continue;
        }
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(normal, c.normal), 0.0f, 1e-4f) << c.name;
    }
}

TEST(ShapeQueries, ACapsuleLiesAlongItsAxis) {
    glm::vec3 normal;
    EXPECT_NEAR(Q::RayCapsule({0, 0, 5}, {0, 0, -1}, 0.5f, 1.0f, 2, normal), 3.5f, 1e-4f);
    EXPECT_NEAR(normal.z, 1.0f, 1e-4f);
    EXPECT_NEAR(Q::RayCapsule({5, 0, 0}, {-1, 0, 0}, 0.5f, 1.0f, 0, normal), 3.5f, 1e-4f);
    EXPECT_NEAR(normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(Q::RayCapsule({5, 0, 0}, {-1, 0, 0}, 0.5f, 1.0f, 2, normal), 4.5f, 1e-4f);
}

// Touching includes equality: centres 2 apart with radii 1 and 1 touch. From (2, 2, 0) the nearest
// box point is (1, 1, 0), sqrt(2) = 1.4142 away, which lies between the radii 1.4 and 1.415. For
// the capsule the radii add up to 1.4, measured from the nearest point of its inner segment: y =
// 2.39 is 1.39 from the end at y = 1.
TEST(ShapeQueries, SpheresTouchAtTheirReachAndNotBeyond) {
    EXPECT_TRUE(Q::SphereTouchesSphere({2, 0, 0}, 1.0f, 1.0f));
    EXPECT_FALSE(Q::SphereTouchesSphere({2.01f, 0, 0}, 1.0f, 1.0f));
    EXPECT_TRUE(Q::SphereTouchesBox({2, 2, 0}, 1.415f, {1, 1, 1}));
    EXPECT_FALSE(Q::SphereTouchesBox({2, 2, 0}, 1.4f, {1, 1, 1}));
    EXPECT_TRUE(Q::SphereTouchesBox({0, 0, 0}, 0.1f, {1, 1, 1})) << "inside counts";
    EXPECT_TRUE(Q::SphereTouchesCapsule({0, 2.39f, 0}, 0.9f, 0.5f, 1.0f, 1));
    EXPECT_FALSE(Q::SphereTouchesCapsule({0, 2.6f, 0}, 0.9f, 0.5f, 1.0f, 1));
    EXPECT_TRUE(Q::SphereTouchesCapsule({1.3f, 0, 0}, 0.9f, 0.5f, 1.0f, 1));
    EXPECT_FALSE(Q::SphereTouchesCapsule({0, 0, 2.3f}, 0.9f, 0.5f, 1.0f, 1));
    EXPECT_TRUE(Q::SphereTouchesCapsule({0, 0, 2.3f}, 0.9f, 0.5f, 1.0f, 2)) << "the same capsule along Z";
}

}  // namespace
