/*
 * Drives a physics world step by step and checks which Enter and Exit events its triggers report.
 * The fixture holds one trigger and one solid collider, each on a kinematic body, so that a test
 * moves the solid one by setting its pose, steps the world and then takes the collected events.
 * Taking also clears them, which lets each expectation speak only of what happened since the
 * previous one. The tests after the fixture's build their own worlds to settle which pairs of
 * colliders may report at all.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::BodyDef;
using Engine::BodyId;
using Engine::ColliderDef;
using Engine::ColliderId;
using Engine::ColliderShape;
using Engine::PhysicsWorld;
using Engine::TriggerEvent;
using Engine::TriggerEventType;

// At 0.02 s a step, 50 steps make one simulated second.
constexpr float kStep = 0.02f;
// The two layers must differ, since the layer test switches collision off for just this pair.
constexpr int kZombies = 9;
constexpr int kMines = 10;

// A mine's trigger sphere on a kinematic body at the origin, and a zombie (a kinematic body with
// a capsule) that the test walks through it.
class PhysicsTrigger : public ::testing::Test {
public:
    PhysicsWorld world;
    BodyId mineBody, zombieBody;
    ColliderId mine, zombie;

    // Both definitions are reused for the second body and collider, so what is not set again
    // carries over: the zombie's body stays kinematic, while isTrigger has to be reset by hand.
    // The zombie starts at x = 5, well clear of the mine's radius of 1, so no contact exists
    // before a test moves it.
    void SetUp() override {
        BodyDef body;
        body.isKinematic = true;
        body.layer = kMines;
        mineBody = world.CreateBody(body);
        ColliderDef def;
        def.body = mineBody;
        def.shape = ColliderShape::Sphere(1.0f);
        def.isTrigger = true;
        def.layer = kMines;
        mine = world.CreateCollider(def);

        body.layer = kZombies;
        body.position = {5, 0, 0};
        zombieBody = world.CreateBody(body);
        def.body = zombieBody;
        def.shape = ColliderShape::Capsule(0.3f, 1.8f);
        def.isTrigger = false;
        def.layer = kZombies;
        zombie = world.CreateCollider(def);
    }

    // Sets the pose outright with no rotation; contacts are looked at by the test only after a
    // later step.
    void PlaceZombie(float x) { world.SetBodyPose(zombieBody, {x, 0, 0}, glm::quat(1, 0, 0, 0)); }

    std::vector<TriggerEvent> StepAndTake() {
        world.Step(kStep);
        return Take();
    }

    // Copies the events before clearing the world's list, so the result stays usable afterwards.
    // It can be called without a step to see what a call such as SetColliderEnabled reported by
    // itself.
    std::vector<TriggerEvent> Take() {
        const auto events = world.TriggerEvents();
        std::vector<TriggerEvent> copy(events.begin(), events.end());
        world.ClearTriggerEvents();
        return copy;
    }

    void ExpectOne(const std::vector<TriggerEvent>& events, TriggerEventType type) {
        // ASSERT leaves only this helper, not the calling test. It is needed here because the
        // checks below index the first event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, type);
        EXPECT_EQ(events[0].trigger, mine);
        EXPECT_EQ(events[0].other, zombie);
    }
};

TEST_F(PhysicsTrigger, WalkingThroughGivesOneEnterAndOneExit) {
    std::vector<TriggerEvent> all;
    // The walk starts and ends outside the trigger, so a contact that flickered on the way would
    // show up as extra events in the total.
    for (float x = 5.0f; x >= -5.0f; x -= 0.1f) {
        PlaceZombie(x);
        for (const TriggerEvent& e : StepAndTake()) all.push_back(e);
    }
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].type, TriggerEventType::Enter);
    EXPECT_EQ(all[1].type, TriggerEventType::Exit);
    EXPECT_EQ(all[0].trigger, mine);
    EXPECT_EQ(all[0].other, zombie);
}

TEST_F(PhysicsTrigger, StandingInsideReportsNothingMore) {
    PlaceZombie(0.5f);
    ExpectOne(StepAndTake(), TriggerEventType::Enter);
    EXPECT_TRUE(world.InTriggerContact(mine, zombie));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(StepAndTake().empty());
}

// Runs the same sequence for four ways of ending a contact: either side, by its collider or by its
// whole body. The zombie does not move between end and restart, so the second Enter can come only
// from enabling again.
TEST_F(PhysicsTrigger, DisablingInsideEndsTheContactOnceAndReenablingStartsItAgain) {
    struct Case {
        const char* name;
        void (*end)(PhysicsTrigger&);
        void (*restart)(PhysicsTrigger&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers and receive the
    // fixture as an argument.
    const Case cases[] = {
        {"zombie collider disabled", [](PhysicsTrigger& t) { t.world.SetColliderEnabled(t.zombie, false); },
         [](PhysicsTrigger& t) { t.world.SetColliderEnabled(t.zombie, true); }},
        {"trigger disabled", [](PhysicsTrigger& t) { t.world.SetColliderEnabled(t.mine, false); },
         [](PhysicsTrigger& t) { t.world.SetColliderEnabled(t.mine, true); }},
        {"zombie body disabled", [](PhysicsTrigger& t) { t.world.SetBodyEnabled(t.zombieBody, false); },
         [](PhysicsTrigger& t) { t.world.SetBodyEnabled(t.zombieBody, true); }},
        {"mine body disabled", [](PhysicsTrigger& t) { t.world.SetBodyEnabled(t.mineBody, false); },
         [](PhysicsTrigger& t) { t.world.SetBodyEnabled(t.mineBody, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceZombie(0.5f);
        ExpectOne(StepAndTake(), TriggerEventType::Enter);
        c.end(*this);
        ExpectOne(Take(), TriggerEventType::Exit);  // at once, without waiting for a step
        // The Exit was already taken, so the following steps must not report the same ending a
        // second time.
        EXPECT_TRUE(StepAndTake().empty());
        EXPECT_TRUE(StepAndTake().empty());
        c.restart(*this);
        ExpectOne(StepAndTake(), TriggerEventType::Enter);
        // Walking out leaves no contact behind; otherwise the next case would start inside and its
        // first step would give no Enter.
        PlaceZombie(5.0f);
        ExpectOne(StepAndTake(), TriggerEventType::Exit);
    }
}

TEST_F(PhysicsTrigger, DestroyingInsideEndsTheContact) {
    PlaceZombie(0.0f);
    ExpectOne(StepAndTake(), TriggerEventType::Enter);
    // The Exit still names the destroyed collider: ExpectOne compares the event with the id kept
    // in the fixture.
    world.DestroyCollider(zombie);
    ExpectOne(Take(), TriggerEventType::Exit);
    EXPECT_TRUE(StepAndTake().empty());
}

// The zombie stands still at the mine's centre throughout, so the events come from the matrix
// alone. Switching the pair on starts a contact and switching it off ends one, each seen after the
// next step. The last call passes the layers in the opposite order, which shows that the setting
// holds both ways round.
TEST_F(PhysicsTrigger, LayersTheMatrixSeparatesDoNotReport) {
    world.SetLayersCollide(kMines, kZombies, false);
    PlaceZombie(0.0f);
    EXPECT_TRUE(StepAndTake().empty());
    world.SetLayersCollide(kMines, kZombies, true);
    ExpectOne(StepAndTake(), TriggerEventType::Enter);
    world.SetLayersCollide(kZombies, kMines, false);
    ExpectOne(StepAndTake(), TriggerEventType::Exit);
}

TEST_F(PhysicsTrigger, FrozenTimeReportsNothing) {
    PlaceZombie(0.0f);
    // A step of zero length finds no new contact even though the shapes overlap, so the pair is
    // neither reported nor remembered.
    world.Step(0.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(world.InTriggerContact(mine, zombie));
}

TEST(PhysicsTriggerRules, TwoCollidersWithoutBodiesNeverReportEachOther) {
    PhysicsWorld world;
    ColliderDef def;
    // Neither collider is given a body or a position, so both spheres sit at the same place and
    // only the missing bodies can keep the pair silent.
    def.shape = ColliderShape::Sphere(1.0f);
    def.isTrigger = true;
    const ColliderId trigger = world.CreateCollider(def);
    def.isTrigger = false;
    const ColliderId wall = world.CreateCollider(def);
    world.Step(kStep);
    EXPECT_TRUE(world.TriggerEvents().empty());

    // Give the wall a body and the pair counts.
    const BodyId body = world.CreateBody({.isKinematic = true});
    world.AttachCollider(wall, body, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    world.Step(kStep);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].trigger, trigger);
}

// The pair gives a single event, not one from each side, and the collider created first is named
// as the trigger. The centres are 1 apart with radii 1 and 1, so the spheres clearly overlap.
TEST(PhysicsTriggerRules, TwoTriggersReportTheirContactOnce) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({.isKinematic = true});
    ColliderDef def;
    def.shape = ColliderShape::Sphere(1.0f);
    def.isTrigger = true;
    const ColliderId a = world.CreateCollider(def);
    def.body = body;
    def.position = {1, 0, 0};
    const ColliderId b = world.CreateCollider(def);
    world.Step(kStep);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].trigger, a);
    EXPECT_EQ(world.TriggerEvents()[0].other, b);
}

// The two spheres coincide completely and one is a trigger, yet sharing a body rules the pair out.
TEST(PhysicsTriggerRules, ABodysOwnCollidersDoNotReportEachOther) {
    PhysicsWorld world;
    const BodyId body = world.CreateBody({.isKinematic = true});
    ColliderDef def;
    def.body = body;
    def.shape = ColliderShape::Sphere(1.0f);
    def.isTrigger = true;
    world.CreateCollider(def);
    def.isTrigger = false;
    world.CreateCollider(def);
    world.Step(kStep);
    EXPECT_TRUE(world.TriggerEvents().empty());
}

TEST(PhysicsTriggerRules, AFallingBodyEntersATriggerOnTheGround) {
    PhysicsWorld world;
    ColliderDef def;
    def.shape = ColliderShape::Box({1, 0.5f, 1});
    def.isTrigger = true;
    const ColliderId pad = world.CreateCollider(def);
    // This body is not made kinematic, so the simulation moves it instead of the test.
    const BodyId body = world.CreateBody({.position = {0, 5, 0}});
    def.body = body;
    def.shape = ColliderShape::Sphere(0.25f);
    def.isTrigger = false;
    const ColliderId ball = world.CreateCollider(def);
    int enters = 0;
    // 100 steps are 2 simulated seconds, in which the ball has to fall more than 6 units, from y =
    // 5 to below -1. Events are cleared after each step so that one Enter is not counted again.
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        for (const TriggerEvent& e : world.TriggerEvents()) {
            EXPECT_EQ(e.trigger, pad);
            EXPECT_EQ(e.other, ball);
            enters += e.type == TriggerEventType::Enter;
        }
        world.ClearTriggerEvents();
    }
    EXPECT_EQ(enters, 1);
    // A trigger is no floor: the ball fell through it.
    EXPECT_LT(world.GetBodyPose(body).position.y, -1.0f);
}

}  // namespace
