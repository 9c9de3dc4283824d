/*
 * Puts colliders straight into a PhysicsWorld, with no game objects or time steps, and checks what
 * raycasts and sphere overlaps report. Queries see creation, movement, disabling and destruction
 * at once, so each test changes the world and asks again. Results are compared by handle, and the
 * last tests check that stale handles and malformed definitions are refused.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Engine::ColliderDef;
using Engine::ColliderId;
using Engine::ColliderShape;
using Engine::LayerBit;
using Engine::PhysicsWorld;
using Engine::RaycastHit;

constexpr int kZombies = 9;
constexpr int kGround = 8;

// Leaves the body unset, so the collider stands on its own and its position is in world space.
ColliderId AddSphere(PhysicsWorld& world, glm::vec3 position, float radius, int layer, bool trigger = false) {
    ColliderDef def;
    def.shape = ColliderShape::Sphere(radius);
    def.position = position;
    def.layer = layer;
    def.isTrigger = trigger;
    return world.CreateCollider(def);
}

TEST(PhysicsRaycast, HitsTheNearestColliderOnTheMaskAndSkipsOtherLayers) {
    PhysicsWorld world;
    // The far sphere is created before the near one, so returning the first collider created would
    // fail the test.
    const ColliderId far = AddSphere(world, {0, 0, 20}, 1.0f, kZombies);
    const ColliderId near = AddSphere(world, {0, 0, 10}, 1.0f, kZombies);
    const ColliderId ground = AddSphere(world, {0, 0, 5}, 1.0f, kGround);  // nearer still, wrong layer

    RaycastHit hit;
    // The direction has length 3, yet the distance must come out as 9 in world units, the near
    // surface of the sphere at z = 10. Callers needn't normalise the direction.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 3}, 100.0f, LayerBit(kZombies), hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    // The normal points out of the surface, back against the ray.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerBit(kGround) | LayerBit(kZombies), hit));
    EXPECT_EQ(hit.collider, ground);

    // With the near sphere disabled, the ray passes through its place and goes on to the far one.
    world.SetColliderEnabled(near, false);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerBit(kZombies), hit));
    EXPECT_EQ(hit.collider, far);
}

TEST(PhysicsRaycast, MissesBeyondItsReachAndFromInsideACollider) {
    PhysicsWorld world;
    const ColliderId sphere = AddSphere(world, {0, 0, 10}, 1.0f, kZombies);
    RaycastHit hit;
    hit.distance = -1.0f;
    // The surface is at distance 9, just past the reach of 8.5.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 8.5f, Engine::kAllLayers, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 100.0f, Engine::kAllLayers, hit));
    // A direction of zero length counts as a miss and isn't an error.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, Engine::kAllLayers, hit));
    EXPECT_EQ(hit.distance, -1.0f) << "a miss leaves the hit alone";

    // A bullet that arrives at a zombie and flies on must not stop at the same zombie again.
    EXPECT_FALSE(world.Raycast({0, 0, 10}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    // A start exactly on the surface, at z = 10 - 1, counts as inside. Starting at 8.9, just
    // outside, hits again.
    EXPECT_FALSE(world.Raycast({0, 0, 9}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    EXPECT_TRUE(world.Raycast({0, 0, 8.9f}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, sphere);
}

TEST(PhysicsRaycast, CanIgnoreTriggers) {
    PhysicsWorld world;
    AddSphere(world, {0, 0, 5}, 1.0f, kZombies, true);
    const ColliderId solid = AddSphere(world, {0, 0, 10}, 1.0f, kZombies);
    RaycastHit hit;
    // Triggers are included unless the caller opts out, so the one at z = 5 answers at distance 4.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit, Engine::QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, solid);
}

TEST(PhysicsRaycast, FindsEachShapeKindAtItsSurface) {
    struct Case {
        const char* name;
        // Box takes half extents and Capsule takes its full height with the caps. The box reaches
        // x = -3 and gives 7, while the capsule of height 4 along x reaches -2 and gives 8. Turned
        // along y, just its radius of 0.5 faces the ray, which gives 9.5.
        ColliderShape shape;
        float expectedDistance;  // from x = -10 towards +x, the shape at the origin
    };
    const std::vector<glm::vec3> cube{{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    const Case cases[] = {
        {"sphere", ColliderShape::Sphere(2.0f), 8.0f},
        {"box", ColliderShape::Box({3.0f, 1.0f, 1.0f}), 7.0f},
        {"capsule along x", ColliderShape::Capsule(0.5f, 4.0f, Engine::CapsuleAxis::X), 8.0f},
        {"capsule along y", ColliderShape::Capsule(0.5f, 4.0f, Engine::CapsuleAxis::Y), 9.5f},
        {"convex mesh", ColliderShape::ConvexMesh(cube), 9.0f},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, since the shapes all stand at the origin and would hide one
        // another.
        PhysicsWorld world;
        ColliderDef def;
        def.shape = c.shape;
        const ColliderId id = world.CreateCollider(def);
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast({-10, 0, 0}, {1, 0, 0}, 100.0f, Engine::kAllLayers, hit)) << c.name;
        EXPECT_EQ(hit.collider, id) << c.name;
        EXPECT_NEAR(hit.distance, c.expectedDistance, 0.02f) << c.name;
    }
}

TEST(PhysicsRaycast, SeesACollidersNewPoseAtOnce) {
    PhysicsWorld world;
    const ColliderId sphere = AddSphere(world, {0, 0, 10}, 1.0f, kZombies);
    world.SetColliderPose(sphere, {0, 0, 30}, glm::quat(1, 0, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    // No step is needed after SetColliderPose: the surface is already at 30 - 1 = 29.
    EXPECT_NEAR(hit.distance, 29.0f, 1e-3f);
}

TEST(PhysicsRaycast, NamesTheColliderOfABodyThatWasHit) {
    PhysicsWorld world;
    Engine::BodyDef bodyDef;
    bodyDef.isKinematic = true;
    bodyDef.position = {0, 0, 10};
    const Engine::BodyId body = world.CreateBody(bodyDef);
    ColliderDef def;
    def.body = body;
    def.shape = ColliderShape::Sphere(0.5f);
    // With a body set, the position is relative to that body, so this collider stands at (3, 0,
    // 10) in the world.
    def.position = {3, 0, 0};
    const ColliderId right = world.CreateCollider(def);
    def.position = {-3, 0, 0};
    const ColliderId left = world.CreateCollider(def);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({-3, 0, 0}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    // Two colliders share one body, so the hit has to name the collider itself and not merely the
    // body.
    EXPECT_EQ(hit.collider, left);
    ASSERT_TRUE(world.Raycast({3, 0, 0}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, right);

    // The colliders ride with their body.
    world.SetBodyPose(body, {0, 0, 20}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(world.Raycast({3, 0, 0}, {0, 0, 1}, 100.0f, Engine::kAllLayers, hit));
    // Again without a step: the body is now at z = 20 and the surface at 19.5.
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

// Five small zombie spheres along the x axis, with indexes in creation order: 0 is at x = 3, 1 at
// -2, 2 at 1, 3 at 0 and 4 at -1.
class PhysicsOverlap : public ::testing::Test {
protected:
    PhysicsWorld world;
    std::vector<ColliderId> zombies;

    void SetUp() override {
        // Created out of place order, so that the oldest-first rule shows.
        for (const float x : {3.0f, -2.0f, 1.0f, 0.0f, -1.0f}) zombies.push_back(AddSphere(world, {x, 0, 0}, 0.3f, kZombies));
        // Sits in the middle of the row on another layer, so a query that ignored its mask would
        // count it.
        AddSphere(world, {0, 0, 0}, 1.0f, kGround);
    }
};

TEST_F(PhysicsOverlap, FindsWhatTouchesTheSphereOnTheMaskOldestFirst) {
    std::array<ColliderId, 10> found{};
    // Reaches the zombies at 1, 0 and -1. The one at -2 extends to -1.7 and stays outside 1.5.
    const int count = world.OverlapSphere({0, 0, 0}, 1.5f, LayerBit(kZombies), found);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(found[0], zombies[2]);
    EXPECT_EQ(found[1], zombies[3]);
    EXPECT_EQ(found[2], zombies[4]);
}

TEST_F(PhysicsOverlap, KeepsNoMoreThanTheBufferHolds) {
    std::array<ColliderId, 2> found{};
    // All five are in range, but the return value is the number written, not the number touched.
    // The two kept are the oldest, not the nearest.
    ASSERT_EQ(world.OverlapSphere({0, 0, 0}, 10.0f, LayerBit(kZombies), found), 2);
    EXPECT_EQ(found[0], zombies[0]);
    EXPECT_EQ(found[1], zombies[1]);
    // The same question asked again gives the same answer.
    std::array<ColliderId, 2> again{};
    world.OverlapSphere({0, 0, 0}, 10.0f, LayerBit(kZombies), again);
    EXPECT_EQ(again, found);
    // An empty buffer is allowed and gives 0.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 10.0f, LayerBit(kZombies), std::span<ColliderId>{}), 0);
}

TEST_F(PhysicsOverlap, CountsTouchingButNotNearlyTouching) {
    std::array<ColliderId, 10> found{};
    // The zombie at x = 3 reaches to 2.7, the one at x = 1 to 1.3.
    EXPECT_EQ(world.OverlapSphere({2.2f, 0, 0}, 0.49f, LayerBit(kZombies), found), 0);
    ASSERT_EQ(world.OverlapSphere({2.2f, 0, 0}, 0.51f, LayerBit(kZombies), found), 1);
    EXPECT_EQ(found[0], zombies[0]);
}

TEST_F(PhysicsOverlap, SkipsDisabledAndDestroyedColliders) {
    world.SetColliderEnabled(zombies[2], false);
    world.DestroyCollider(zombies[3]);
    std::array<ColliderId, 10> found{};
    // Of the three zombies in range, the one at x = 1 is disabled and the one at x = 0 is gone,
    // which leaves x = -1.
    ASSERT_EQ(world.OverlapSphere({0, 0, 0}, 1.5f, LayerBit(kZombies), found), 1);
    EXPECT_EQ(found[0], zombies[4]);
}

TEST(PhysicsOverlapShapes, EveryShapeKindIsFoundWhereItStands) {
    PhysicsWorld world;
    const std::vector<glm::vec3> tetrahedron{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    struct Case {
        const char* name;
        ColliderShape shape;
        glm::vec3 position;
        bool onABody;
    };
    const Case cases[] = {
        {"sphere", ColliderShape::Sphere(0.5f), {0, 0, 0}, false},
        {"box", ColliderShape::Box({0.5f, 0.5f, 0.5f}), {0, 0, 0}, true},
        {"capsule", ColliderShape::Capsule(0.25f, 2.0f, Engine::CapsuleAxis::Z), {0, 0, 0}, true},
        {"convex mesh", ColliderShape::ConvexMesh(tetrahedron), {0, 0, 0}, false},
        {"convex mesh on a body", ColliderShape::ConvexMesh(tetrahedron), {0, 0, 0}, true},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        ColliderDef def;
        def.shape = c.shape;
        def.position = {x, 0, 0};
        if (c.onABody) {
            def.body = world.CreateBody({.position = def.position, .isKinematic = true});
            // A collider on a body is placed relative to it, so the offset goes back to zero or x
            // would be applied twice.
            def.position = glm::vec3(0.0f);
        }
        const ColliderId id = world.CreateCollider(def);
        std::array<ColliderId, 4> found{};
        // The small probe lies wholly inside each shape without crossing its surface, and that
        // must count as an overlap. In the tetrahedron, 0.1 + 0.1 + 0.1 is well under 1.
        ASSERT_EQ(world.OverlapSphere({x + 0.1f, 0.1f, 0.1f}, 0.05f, Engine::kAllLayers, found), 1) << c.name;
        EXPECT_EQ(found[0], id) << c.name;
        // The probe reaches down to y = 2, above the top of every shape here.
        EXPECT_EQ(world.OverlapSphere({x, 3.0f, 0}, 1.0f, Engine::kAllLayers, found), 0) << c.name;
        // Shapes stand 10 apart in the same world, so each probe can find its own shape alone.
        x += 10.0f;
    }
}

TEST(PhysicsHandles, AStaleHandleReachesNothingEvenWhenItsSlotIsReused) {
    PhysicsWorld world;
    const ColliderId old = AddSphere(world, {0, 0, 0}, 1.0f, kZombies);
    world.DestroyCollider(old);
    const ColliderId reused = AddSphere(world, {5, 0, 0}, 1.0f, kGround);
    // The slot is shared, so the index alone can't tell the two handles apart.
    EXPECT_EQ(reused.index, old.index);
    EXPECT_FALSE(world.ColliderExists(old));
    EXPECT_TRUE(world.ColliderExists(reused));
    // Setters report a stale handle by returning false. The checks below confirm that the new
    // owner of the slot keeps its enabled state and layer.
    EXPECT_FALSE(world.SetColliderEnabled(old, false));
    EXPECT_FALSE(world.SetColliderLayer(old, 3));
    // Destroying through a stale handle does nothing, and a second destroy must not take the new
    // collider with it.
    world.DestroyCollider(old);
    EXPECT_TRUE(world.IsColliderEnabled(reused));
    EXPECT_EQ(world.ColliderLayer(reused), kGround);
    // A default handle names no collider.
    EXPECT_FALSE(world.ColliderExists(ColliderId{}));

    const Engine::BodyId body = world.CreateBody({});
    world.DestroyBody(body);
    EXPECT_FALSE(world.BodyExists(body));
    EXPECT_FALSE(world.AddVelocityChange(body, {1, 0, 0}));
}

TEST(PhysicsHandles, MalformedArgumentsAreRejected) {
    PhysicsWorld world;
    ColliderDef def;
    def.shape = ColliderShape::Sphere(-1.0f);
    EXPECT_THROW(world.CreateCollider(def), std::invalid_argument);
    // Each bad value is put right before the next one is tried, so every throw comes from the
    // field under test.
    def.shape = ColliderShape::Sphere(1.0f);
    // Layers run from 0 to 31, so 32 is the first value out of range.
    def.layer = 32;
    EXPECT_THROW(world.CreateCollider(def), std::invalid_argument);
    def.layer = 0;
    // No body has been created in this world, so this handle can't name one.
    def.body = Engine::BodyId{7, 1};
    EXPECT_THROW(world.CreateCollider(def), std::invalid_argument);
    Engine::BodyDef body;
    // Impulses are divided by the mass, so a body can't have a mass of zero.
    body.mass = 0.0f;
    EXPECT_THROW(world.CreateBody(body), std::invalid_argument);
    EXPECT_THROW(world.SetLayersCollide(0, -1, false), std::invalid_argument);
}

}  // namespace
