/*
 * Builds small scenes out of game objects, colliders and rigidbodies, advances the runtime frame
 * by frame and checks what game code can observe. The first fixture pairs a kinematic mine with a
 * walked zombie and reads trigger notifications and query results. The second drops a crate on a
 * ground box and reads transforms and velocities. Transform changes reach the physics side at the
 * next step or through SyncTransforms, so tests that move an object run frames before they look.
 * Velocity changes and queries against colliders already placed are checked without running a
 * frame.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::PhysicsSystem;
using Engine::Rigidbody;
using Engine::Runtime;
using TestSupport::kFrame;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;

constexpr int kZombieLayer = 9;
constexpr int kMineLayer = 10;

// Notes every trigger notification its object hears, as "+name" and "-name".
class TriggerRecorder : public Engine::Component {
public:
    // Order matters here, because the tests compare whole sequences and not just counts.
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override { heard.push_back("+" + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { heard.push_back("-" + other.GetGameObject().Name()); }
};

// A mine (a kinematic body with a trigger sphere) at the origin and a zombie (a capsule with no
// body) walked by its transform, as the game sets them up.
class PhysicsComponents : public ::testing::Test {
public:
    // The runtime comes first because members initialise in declaration order and the two
    // references below are created from it. The members are public because the case table further
    // down reaches them through a PhysicsComponents&, which protected access would refuse inside a
    // derived test class.
    Runtime runtime{QuietSettings()};
    GameObject& mine = runtime.CreateGameObject("mine");
    GameObject& zombie = runtime.CreateGameObject("zombie");
    TriggerRecorder* mineEars = nullptr;
    TriggerRecorder* zombieEars = nullptr;
    Engine::SphereCollider* trigger = nullptr;
    Engine::CapsuleCollider* body = nullptr;

    void SetUp() override {
        mine.SetLayer(kMineLayer);
        mine.AddComponent<Rigidbody>().SetIsKinematic(true);
        trigger = &mine.AddComponent<Engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(1.0f);
        mineEars = &mine.AddComponent<TriggerRecorder>();

        zombie.SetLayer(kZombieLayer);
        zombie.GetTransform().SetPosition({5, 0, 0});
        body = &zombie.AddComponent<Engine::CapsuleCollider>();
        body->SetHeight(1.8f);
        body->SetRadius(0.3f);
        // Lifts the capsule by half its height, so it stands on y = 0 and reaches 1.8. Its lowest
        // sphere centre is at y = 0.3, so it touches the unit trigger once |x| is below about
        // 1.26.
        body->SetCenter({0, 0.9f, 0});
        zombieEars = &zombie.AddComponent<TriggerRecorder>();
    }

    void WalkZombieTo(float x) { zombie.GetTransform().SetPosition({x, 0, 0}); }
};

TEST_F(PhysicsComponents, TriggerEnterAndExitReachBothObjectsOnceEach) {
    // Steps of 0.05 keep the zombie inside the trigger for about fifty frames in a row, so an
    // enter repeated on every frame of contact would show up in the lists.
    for (float x = 5.0f; x >= -5.0f; x -= 0.05f) {
        WalkZombieTo(x);
        runtime.Frame(kFrame);
    }
    EXPECT_EQ(mineEars->heard, (std::vector<std::string>{"+zombie", "-zombie"}));
    EXPECT_EQ(zombieEars->heard, (std::vector<std::string>{"+mine", "-mine"}));
}

TEST_F(PhysicsComponents, LeavingTheTriggerByDeactivationOrDisablingStillSaysGoodbyeOnce) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so each case receives the
        // fixture as an argument.
        void (*leave)(PhysicsComponents&);
        void (*back)(PhysicsComponents&);
    };
    const Case cases[] = {
        {"zombie deactivated", [](PhysicsComponents& t) { t.zombie.SetActive(false); },
         [](PhysicsComponents& t) { t.zombie.SetActive(true); }},
        {"zombie collider disabled", [](PhysicsComponents& t) { t.body->SetEnabled(false); },
         [](PhysicsComponents& t) { t.body->SetEnabled(true); }},
        {"mine trigger disabled", [](PhysicsComponents& t) { t.trigger->SetEnabled(false); },
         [](PhysicsComponents& t) { t.trigger->SetEnabled(true); }},
        {"mine deactivated", [](PhysicsComponents& t) { t.mine.SetActive(false); },
         [](PhysicsComponents& t) { t.mine.SetActive(true); }},
    };
    // At x = 0.5 the capsule is well inside the trigger, and the two frames let the enter happen
    // before the first case clears the lists.
    WalkZombieTo(0.5f);
    RunFrames(runtime, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mineEars->heard.clear();
        zombieEars->heard.clear();
        c.leave(*this);
        // No frame has run since the change, so the exit has to be delivered inside the SetActive
        // or SetEnabled call itself.
        EXPECT_EQ(mineEars->heard, (std::vector<std::string>{"-zombie"})) << "at once";
        EXPECT_EQ(zombieEars->heard, (std::vector<std::string>{"-mine"}));
        RunFrames(runtime, 5);
        // The five frames after leaving must not find the lost pair again and report a second
        // exit.
        EXPECT_EQ(mineEars->heard.size(), 1u);
        // Coming back gives a fresh enter and also restores the overlap that the next case starts
        // from.
        c.back(*this);
        RunFrames(runtime, 2);
        EXPECT_EQ(mineEars->heard, (std::vector<std::string>{"-zombie", "+zombie"}));
        EXPECT_EQ(zombieEars->heard, (std::vector<std::string>{"-mine", "+mine"}));
    }
}

TEST_F(PhysicsComponents, ADestroyedObjectLeavesWithoutNotifications) {
    WalkZombieTo(0.5f);
    RunFrames(runtime, 2);
    mineEars->heard.clear();
    runtime.Destroy(zombie);
    RunFrames(runtime, 3);
    // Unlike deactivation, destruction sends the survivor no exit, so code that counts visitors
    // can't rely on one. The zombie's own recorder isn't read, since it belongs to the destroyed
    // object.
    EXPECT_TRUE(mineEars->heard.empty());
}

TEST_F(PhysicsComponents, ATriggerHandlerMayDisableColliders) {
    // A mine detonates once: it switches its own trigger off from inside the notification.
    class Detonator : public Engine::Component {
    public:
        int detonations = 0;
        void OnTriggerEnter(Collider&) override {
            ++detonations;
            // Ends the overlap while its enter is still being handed out, so the dispatch has to
            // cope with a pair that vanishes under it.
            GetGameObject().GetComponent<Engine::SphereCollider>()->SetEnabled(false);
        }
    };
    auto& detonator = mine.AddComponent<Detonator>();
    WalkZombieTo(0.0f);
    RunFrames(runtime, 10);
    EXPECT_EQ(detonator.detonations, 1);
    // Both objects still hear the enter before the exit. The exit caused inside the mine's handler
    // must not overtake or swallow the zombie's enter.
    EXPECT_EQ(mineEars->heard, (std::vector<std::string>{"+zombie", "-zombie"}));
    EXPECT_EQ(zombieEars->heard, (std::vector<std::string>{"+mine", "-mine"}));
}

TEST_F(PhysicsComponents, TheMatrixDecidesWhichLayersReport) {
    PhysicsSystem::Of(runtime).IgnoreLayerCollision(kMineLayer, kZombieLayer);
    WalkZombieTo(0.0f);
    RunFrames(runtime, 5);
    EXPECT_TRUE(mineEars->heard.empty());
    zombie.SetLayer(3);  // picked up at the next step
    RunFrames(runtime, 5);
    // The zombie hasn't moved. An overlap that exists when its layers become allowed to meet still
    // counts as an enter.
    EXPECT_EQ(mineEars->heard, (std::vector<std::string>{"+zombie"}));
}

TEST_F(PhysicsComponents, NothingHappensWhileTimeStands) {
    runtime.GetTime().SetTimeScale(0.0f);
    WalkZombieTo(0.0f);
    // The zombie stands inside the trigger throughout, but with a time scale of zero no enter may
    // be reported.
    RunFrames(runtime, 30);
    EXPECT_TRUE(mineEars->heard.empty());
    runtime.GetTime().SetTimeScale(1.0f);
    RunFrames(runtime, 2);
    // The move made while time stood still isn't lost, and the enter arrives once time runs again.
    EXPECT_EQ(mineEars->heard, (std::vector<std::string>{"+zombie"}));
}

TEST_F(PhysicsComponents, RaycastAndOverlapNameTheComponents) {
    PhysicsSystem& physics = PhysicsSystem::Of(runtime);
    Engine::PhysicsHit hit;
    // Height 1 meets the straight side of the capsule, whose surface is at x = 5 + 0.3, so the
    // distance from x = 10 is 4.7. No frame has run yet, so new colliders can be queried straight
    // away.
    ASSERT_TRUE(physics.Raycast({10, 1, 0}, {-1, 0, 0}, 100.0f, Engine::LayerBit(kZombieLayer), hit));
    EXPECT_EQ(hit.collider, body);
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
    // At height 0.5 the ray crosses both colliders, the capsule at x = 5.3 and the trigger sphere
    // at about 0.87.
    ASSERT_TRUE(physics.Raycast({10, 0.5f, 0}, {-1, 0, 0}, 100.0f, Engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, body) << "the nearer of the two";
    // The mask removes the capsule in front. Triggers are hit by default, so the mine answers.
    ASSERT_TRUE(physics.Raycast({10, 0.5f, 0}, {-1, 0, 0}, 100.0f, Engine::LayerBit(kMineLayer), hit));
    EXPECT_EQ(hit.collider, trigger);

    std::array<Collider*, 1> one{};
    // The sphere touches both colliders but the buffer holds one. The mine's collider was added
    // first in SetUp, so it takes the place.
    ASSERT_EQ(physics.OverlapSphere({2.5f, 0.5f, 0}, 10.0f, Engine::kAllLayers, one), 1);
    EXPECT_EQ(one[0], trigger) << "the oldest first";
    std::array<Collider*, 4> all{};
    EXPECT_EQ(physics.OverlapSphere({2.5f, 0.5f, 0}, 10.0f, Engine::kAllLayers, all), 2);
    EXPECT_EQ(physics.OverlapSphere({2.5f, 0.5f, 0}, 10.0f, Engine::LayerBit(kZombieLayer), all), 1);
    // Just the first entry counts here, since the call returned 1 and later entries may hold
    // earlier results.
    EXPECT_EQ(all[0], body);
}

TEST_F(PhysicsComponents, AMovedColliderIsFoundWhereItWentAfterTheNextStep) {
    PhysicsSystem& physics = PhysicsSystem::Of(runtime);
    WalkZombieTo(20.0f);
    Engine::PhysicsHit hit;
    ASSERT_TRUE(physics.Raycast({30, 1, 0}, {-1, 0, 0}, 100.0f, Engine::LayerBit(kZombieLayer), hit));
    // The transform is at 20 but the collider is still at 5, which gives 30 - 5.3 = 24.7.
    EXPECT_NEAR(hit.distance, 24.7f, 1e-3f) << "still where the last step saw it";
    runtime.Frame(0.02f);
    ASSERT_TRUE(physics.Raycast({30, 1, 0}, {-1, 0, 0}, 100.0f, Engine::LayerBit(kZombieLayer), hit));
    // After the step the near surface is at 20.3, so the distance is 9.7.
    EXPECT_NEAR(hit.distance, 9.7f, 1e-3f);
    // Or at once, when asked.
    WalkZombieTo(25.0f);
    // Pushes the pending transforms without advancing time. The surface moves to 25.3 and the
    // distance becomes 4.7.
    physics.SyncTransforms();
    ASSERT_TRUE(physics.Raycast({30, 1, 0}, {-1, 0, 0}, 100.0f, Engine::LayerBit(kZombieLayer), hit));
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
}

TEST_F(PhysicsComponents, SizesFollowTheScale) {
    mine.GetTransform().SetLocalScale({3, 3, 3});
    // The near side of the capsule is at x = 2.2.
    WalkZombieTo(2.5f);  // inside a radius of 3, outside a radius of 1
    RunFrames(runtime, 2);
    EXPECT_EQ(mineEars->heard, (std::vector<std::string>{"+zombie"}));
}

// A ground box whose top is at y = 0, and a crate that falls onto it.
class PhysicsFalling : public ::testing::Test {
protected:
    Runtime runtime{QuietSettings()};
    GameObject& ground = runtime.CreateGameObject("ground");
    GameObject& crate = runtime.CreateGameObject("crate");
    Rigidbody* rigidbody = nullptr;

    void SetUp() override {
        // SetSize takes full edge lengths, so a box of height 1 centred at -0.5 has its top at 0,
        // and the 0.5 crate comes to rest with its centre at 0.25.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({100, 1, 100});
        crate.GetTransform().SetPosition({0, 4, 0});
        crate.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        // Added after the collider, so the body has to take over a collider that already exists.
        // The ground gets no body and stays fixed.
        rigidbody = &crate.AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsFalling, ARigidBodyFallsAndComesToRestOnTheGround) {
    RunFrames(runtime, 30);
    const float midway = crate.GetTransform().Position().y;
    // The bounds catch the crate in flight, more than a metre below its start at 4 and above its
    // resting height of 0.25.
    EXPECT_LT(midway, 3.0f);
    EXPECT_GT(midway, 0.25f);
    EXPECT_LT(rigidbody->Velocity().y, -3.0f);
    RunFrames(runtime, 240);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_LT(glm::length(rigidbody->Velocity()), 0.05f);
}

TEST_F(PhysicsFalling, AKinematicBodyWaitsUntilItIsLetGo) {
    rigidbody->SetIsKinematic(true);
    RunFrames(runtime, 60);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 4.0f);
    // Moved by its transform, it stays moved.
    crate.GetTransform().SetPosition({2, 3, 0});
    RunFrames(runtime, 10);
    // Guards against the body writing its old pose back over a transform that game code has set.
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3.0f);
    rigidbody->SetIsKinematic(false);
    RunFrames(runtime, 240);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.25f, 0.03f);
    // The fall starts from the moved position, so x stays at 2 and doesn't return to the 0 set in
    // SetUp.
    EXPECT_NEAR(crate.GetTransform().Position().x, 2.0f, 0.05f);
}

TEST_F(PhysicsFalling, VelocityChangesAndExplosionsIgnoreOrUseTheMass) {
    rigidbody->SetUseGravity(false);
    rigidbody->SetMass(4.0f);
    rigidbody->AddForce({1, 0, 0}, Engine::ForceMode::VelocityChange);
    // The velocity can be read at once, and the mass of 4 plays no part in a velocity change.
    EXPECT_FLOAT_EQ(rigidbody->Velocity().x, 1.0f);
    // An impulse is divided by the mass: 4 / 4 adds 1 to the 1 already there.
    rigidbody->AddForce({4, 0, 0}, Engine::ForceMode::Impulse);
    EXPECT_FLOAT_EQ(rigidbody->Velocity().x, 2.0f);
    rigidbody->SetVelocity({0, 0, 0});
    // The centre of the crate is 5 away from a blast of radius 10, so half the strength remains: 5
    // * 0.5 = 2.5, straight along +z because the upwards modifier is zero.
    rigidbody->AddExplosionForce(5.0f, {0, 4, -5}, 10.0f, 0.0f, Engine::ForceMode::VelocityChange);
    EXPECT_NEAR(rigidbody->Velocity().z, 2.5f, 1e-4f);
    rigidbody->AddTorque({0, 2, 0}, Engine::ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(rigidbody->AngularVelocity().y, 2.0f);
}

TEST_F(PhysicsFalling, CollidersOnChildrenMoveWithTheBody) {
    GameObject& leg = runtime.CreateGameObject("leg", &crate.GetTransform());
    leg.GetTransform().SetLocalPosition({1, 0, 0});
    auto& legCollider = leg.AddComponent<Engine::SphereCollider>();
    legCollider.SetRadius(0.25f);
    // The leg has no body of its own, so its collider attaches to the one on the parent.
    EXPECT_EQ(legCollider.AttachedRigidbody(), rigidbody);
    rigidbody->SetIsKinematic(true);
    // The leg should end up at (1, 2, 0) with its top at 2.25. The ray comes down at x = 1, clear
    // of the crate, which reaches x = 0.25.
    crate.GetTransform().SetPosition({0, 2, 0});
    RunFrames(runtime, 2);
    Engine::PhysicsHit hit;
    ASSERT_TRUE(PhysicsSystem::Of(runtime).Raycast({1, 10, 0}, {0, -1, 0}, 20.0f, Engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &legCollider);
    EXPECT_NEAR(hit.point.y, 2.25f, 1e-3f);

    // Without the body the collider stands on its own where it is.
    rigidbody->SetEnabled(false);
    // Disabling the body detaches the collider in the same call, and the ray below finds it
    // without another frame.
    EXPECT_EQ(legCollider.AttachedRigidbody(), nullptr);
    ASSERT_TRUE(PhysicsSystem::Of(runtime).Raycast({1, 10, 0}, {0, -1, 0}, 20.0f, Engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &legCollider);
}

TEST_F(PhysicsFalling, AFallingPieceWithAMeshColliderLandsOnItsHull) {
    GameObject& piece = runtime.CreateGameObject("piece");
    piece.GetTransform().SetPosition({5, 2, 0});
    // The base of the wedge lies in the plane y = 0 of the piece, so at rest the transform is at
    // ground height, not half a height above it as with the crate.
    const std::vector<glm::vec3> wedge{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f},
                                       {0, 0.6f, 0}};
    piece.AddComponent<Engine::MeshCollider>().SetPoints(wedge);
    piece.AddComponent<Rigidbody>();
    RunFrames(runtime, 240);
    EXPECT_NEAR(piece.GetTransform().Position().y, 0.0f, 0.05f);
}

}  // namespace
