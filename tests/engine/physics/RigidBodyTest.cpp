/*
 * Steps a PhysicsWorld at a fixed rate and checks how bodies move: falling, resting, being pushed,
 * blasted or released. The fixture supplies a fixed ground and one dynamic box, and tests add
 * further boxes where they need them. Velocity changes take effect at once, while poses of dynamic
 * bodies advance in Step, so a test sets up its forces first and then runs the time it needs.
 * Expected values come from simple mechanics, with tolerances for stepping and contact.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

using Engine::BodyDef;
using Engine::BodyId;
using Engine::ColliderDef;
using Engine::ColliderId;
using Engine::ColliderShape;
using Engine::PhysicsWorld;

constexpr float kStep = 0.02f;

// A flat ground whose top is at y = 0, and a half-metre box above it.
class PhysicsBody : public ::testing::Test {
protected:
    PhysicsWorld world;
    ColliderId ground;
    BodyId box;

    void SetUp() override {
        ColliderDef def;
        // Box takes half extents: 0.5 here makes the ground one metre thick with its top at 0, and
        // the 0.25 in MakeBox gives a resting height of 0.25.
        def.shape = ColliderShape::Box({50, 0.5f, 50});
        def.position = {0, -0.5f, 0};
        ground = world.CreateCollider(def);
        box = MakeBox({0, 3, 0}, false);
    }

    BodyId MakeBox(glm::vec3 position, bool kinematic, float mass = 1.0f) {
        BodyDef body;
        body.position = position;
        body.isKinematic = kinematic;
        body.mass = mass;
        const BodyId id = world.CreateBody(body);
        ColliderDef def;
        def.body = id;
        def.shape = ColliderShape::Box({0.25f, 0.25f, 0.25f});
        world.CreateCollider(def);
        return id;
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a quotient such as 24.999 still runs 25
        // steps.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Step(kStep);
    }
    float Height(BodyId id) const { return world.GetBodyPose(id).position.y; }
};

TEST_F(PhysicsBody, FallsUnderGravityAndComesToRestOnTheGround) {
    world.Step(kStep);
    EXPECT_LT(Height(box), 3.0f);
    // One step adds gravity times the step: 9.81 * 0.02, about 0.196 m/s downwards.
    EXPECT_NEAR(world.BodyVelocity(box).y, -9.81f * kStep, 1e-3f);
    // The ground has no body, so the falling box is the one entry.
    ASSERT_EQ(world.MovedBodies().size(), 1u);
    EXPECT_EQ(world.MovedBodies()[0], box);

    Run(0.5f);  // about 1.2 m fallen by now
    // The first step and these 25 make 26 steps, or 0.52 s. The tolerance covers the gap between
    // stepwise motion and the exact formula.
    EXPECT_NEAR(Height(box), 3.0f - 0.5f * 9.81f * 0.52f * 0.52f, 0.1f);

    Run(4.0f);
    EXPECT_NEAR(Height(box), 0.25f, 0.03f);
    EXPECT_LT(glm::length(world.BodyVelocity(box)), 0.05f);
    const glm::quat rotation = world.GetBodyPose(box).rotation;
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(rotation.w), 0.999f) << "a flat landing does not tumble";
}

TEST_F(PhysicsBody, KinematicAndGravityFreeBodiesStayPut) {
    const BodyId kinematic = MakeBox({3, 3, 0}, true);
    world.SetBodyUseGravity(box, false);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Height(kinematic), 3.0f);
    EXPECT_FLOAT_EQ(Height(box), 3.0f);
    // A kinematic body refuses the change and says so by returning false.
    EXPECT_FALSE(world.AddVelocityChange(kinematic, {0, 5, 0}));

    // A collapsing tower piece: turned dynamic, it falls.
    world.SetBodyKinematic(kinematic, false);
    Run(3.0f);
    EXPECT_NEAR(Height(kinematic), 0.25f, 0.03f);
}

TEST_F(PhysicsBody, FrozenTimeMovesNothing) {
    world.Step(0.0f);
    world.Step(-1.0f);
    EXPECT_FLOAT_EQ(Height(box), 3.0f);
    // Zero and negative steps are ignored, so even gravity leaves no velocity behind.
    EXPECT_EQ(world.BodyVelocity(box), glm::vec3(0.0f));
}

TEST_F(PhysicsBody, VelocityChangesIgnoreTheMassButImpulsesDoNot) {
    const BodyId heavy = MakeBox({3, 3, 0}, false, 10.0f);
    world.SetBodyUseGravity(box, false);
    world.SetBodyUseGravity(heavy, false);
    world.AddVelocityChange(box, {1, 2, 0});
    world.AddVelocityChange(heavy, {1, 2, 0});
    EXPECT_EQ(world.BodyVelocity(box), world.BodyVelocity(heavy));
    world.AddImpulse(box, {10, 0, 0});
    world.AddImpulse(heavy, {10, 0, 0});
    // The light box gains 10 / 1 on top of its 1, and the heavy one gains 10 / 10.
    EXPECT_FLOAT_EQ(world.BodyVelocity(box).x, 11.0f);
    EXPECT_FLOAT_EQ(world.BodyVelocity(heavy).x, 2.0f);

    world.AddAngularVelocityChange(box, {0, 3, 0});
    world.AddAngularVelocityChange(box, {0, 1, 0});
    EXPECT_FLOAT_EQ(world.BodyAngularVelocity(box).y, 4.0f);
    Run(0.1f);
    // Turning about +Y takes the body's forward (+Z) towards +X.
    const glm::vec3 forward = world.GetBodyPose(box).rotation * glm::vec3(0, 0, 1);
    // Five steps at 4 rad/s turn the box by about 0.4 rad, and the sine of that is about 0.39.
    EXPECT_GT(forward.x, 0.2f);
}

TEST_F(PhysicsBody, ExplosionsPushAwayAndUpWithFalloff) {
    world.SetBodyUseGravity(box, false);
    const BodyId nearBox = MakeBox({2, 0, 0}, false);
    const BodyId farBox = MakeBox({8, 0, 0}, false);
    const BodyId outside = MakeBox({12, 0, 0}, false);
    for (const BodyId id : {nearBox, farBox, outside}) {
        world.SetBodyUseGravity(id, false);
        // Nothing is stepped in this test, so the velocities come from the blast alone, although
        // the boxes at y = 0 overlap the ground.
        world.AddExplosionImpulse(id, 5.0f, {0, 0, 0}, 10.0f, 1.0f);
    }
    const glm::vec3 nearVelocity = world.BodyVelocity(nearBox);
    EXPECT_GT(nearVelocity.x, 0.0f);
    EXPECT_GT(nearVelocity.y, 0.0f) << "the upwards modifier lifts";
    // Strength falls off linearly with the distance to the centre: 1 - 2 / 10 = 0.8. The upwards
    // modifier tilts the push but doesn't change its length.
    EXPECT_NEAR(glm::length(nearVelocity), 5.0f * 0.8f, 1e-4f);
    EXPECT_NEAR(glm::length(world.BodyVelocity(farBox)), 5.0f * 0.2f, 1e-4f);
    // At 12 the box is beyond the radius of 10 and gets nothing.
    EXPECT_EQ(world.BodyVelocity(outside), glm::vec3(0.0f));
}

TEST_F(PhysicsBody, LayersTheMatrixSeparatesPassThroughEachOther) {
    constexpr int kPieces = 12;
    world.SetBodyLayer(box, kPieces);
    world.SetLayersCollide(kPieces, 0, false);
    Run(1.5f);
    // Well below the one-metre ground, so the box has passed through and isn't merely sunk into
    // it.
    EXPECT_LT(Height(box), -2.0f);
}

TEST_F(PhysicsBody, ABodyAsleepOnTheGroundFallsWhenTheGroundGoes) {
    Run(5.0f);
    ASSERT_NEAR(Height(box), 0.25f, 0.03f);
    // A resting body may be asleep, so removing its support has to wake it.
    world.SetColliderEnabled(ground, false);
    Run(0.5f);
    EXPECT_LT(Height(box), 0.0f);
}

TEST_F(PhysicsBody, DestroyingABodyLeavesItsCollidersWhereTheyAre) {
    Run(5.0f);
    const ColliderId collider = [&] {
        Engine::RaycastHit hit;
        // MakeBox returns just the body, so a ray from above fetches the collider. ASSERT_TRUE
        // can't be used here because it returns without a value and this lambda returns one.
        EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Engine::kAllLayers, hit));
        return hit.collider;
    }();
    ASSERT_EQ(world.ColliderBody(collider), box);
    world.DestroyBody(box);
    // The collider outlives its body: the link becomes null, and the last world pose is kept as
    // its own.
    EXPECT_TRUE(world.ColliderBody(collider).IsNull());
    EXPECT_NEAR(world.ColliderWorldPose(collider).position.y, 0.25f, 0.03f);
    Engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, collider);
}

TEST_F(PhysicsBody, AKinematicBodyPushesADynamicOne) {
    world.SetBodyUseGravity(box, false);
    // Raised so that its underside is at 0.25, clear of the ground, and friction plays no part in
    // the push.
    world.SetBodyPose(box, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    const BodyId pusher = MakeBox({-1, 0.5f, 0}, true);
    for (int i = 1; i <= 50; ++i) {
        // Moves 0.04 a step, which is 2 m/s, from x = -1 to x = 1. The box in its way has to end
        // up ahead of it.
        world.SetBodyPose(pusher, {-1.0f + 0.04f * static_cast<float>(i), 0.5f, 0}, glm::quat(1, 0, 0, 0));
        world.Step(kStep);
    }
    EXPECT_GT(world.GetBodyPose(box).position.x, 0.9f);
}

// Contacts of moved colliders are found at every move while few colliders move, and once a step
// while many do: a collider walked into the box pushes it either way.
TEST_F(PhysicsBody, AWalkingColliderPushesABodyWhetherFewOrManyCollidersMove) {
    for (const int others : {0, 60}) {
        SCOPED_TRACE(others);
        PhysicsWorld many;
        ColliderDef floor;
        floor.shape = ColliderShape::Box({50, 0.5f, 50});
        floor.position = {0, -0.5f, 0};
        many.CreateCollider(floor);
        BodyDef def;
        def.position = {0, 0.25f, 0};
        // The box starts resting height above the floor, and without gravity the walker alone sets
        // it moving.
        def.useGravity = false;
        const BodyId body = many.CreateBody(def);
        ColliderDef shape;
        shape.body = body;
        shape.shape = ColliderShape::Box({0.25f, 0.25f, 0.25f});
        many.CreateCollider(shape);
        ColliderDef walker;
        walker.shape = ColliderShape::Box({0.25f, 0.25f, 0.25f});
        walker.position = {-1, 0.25f, 0};
        const ColliderId pusher = many.CreateCollider(walker);
        std::vector<ColliderId> crowd;
        for (int i = 0; i < others; ++i) {
            ColliderDef far;
            far.shape = ColliderShape::Sphere(0.2f);
            // The crowd stands 30 m away in a row, far from the push. It just raises the number of
            // colliders that move in each step.
            far.position = {30, 0.5f, static_cast<float>(i)};
            crowd.push_back(many.CreateCollider(far));
        }
        for (int i = 1; i <= 50; ++i) {
            const float x = -1.0f + 0.04f * static_cast<float>(i);
            // The walker has no body and is moved by setting its pose, yet it must push like a
            // kinematic body.
            many.SetColliderPose(pusher, {x, 0.25f, 0}, glm::quat(1, 0, 0, 0));
            for (size_t c = 0; c < crowd.size(); ++c)
                many.SetColliderPose(crowd[c], {30.0f + x, 0.5f, static_cast<float>(c)}, glm::quat(1, 0, 0, 0));
            many.Step(kStep);
        }
        EXPECT_GT(many.GetBodyPose(body).position.x, 0.9f);
    }
}

}  // namespace
