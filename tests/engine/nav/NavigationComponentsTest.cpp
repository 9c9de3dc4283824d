/*
 * Tests navigation the way a game uses it: components on game objects in a loaded scene, advanced
 * by runtime frames, with results read from the transforms. The fixture registers a level builder,
 * and loading the scene runs it, creating ground, tower and zombie and storing pointers to them. A
 * test therefore changes the builder's inputs before Load, and steers the agent after it. The
 * checks then follow the link between agent and transform in both directions, along with time
 * scale, disabling and reloading.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using Engine::GameObject;
using Engine::NavigationSystem;
using Engine::NavMeshAgent;
using Engine::Runtime;
using TestSupport::kFrame;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;
using TestSupport::RunUntil;

constexpr float kBattlefieldRadius = 40.0f;

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// A level scene as content builds it: the round battlefield, a tower obstacle in the middle
// (switched off unless a test wants it) and one zombie on the spawn ring.
class NavigationComponents : public ::testing::Test {
protected:
    Runtime runtime{QuietSettings()};
    // These pointers are null until Load and are set again by the builder on a reload, so they
    // refer to the objects of the newest scene.
    GameObject* zombie = nullptr;
    GameObject* tower = nullptr;
    NavMeshAgent* agent = nullptr;
    // Read while the level is being built, so a test that wants the tower standing must set it
    // before Load.
    bool towerStanding = false;

    void SetUp() override {
        runtime.SetBuildList({{"level", [this](Runtime& r, Engine::Scene&) {
                                   GameObject& ground = r.CreateGameObject("battlefield");
                                   ground.AddComponent<Engine::NavMeshSurface>().SetGeometry(
                                       Engine::NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius));
                                   tower = &r.CreateGameObject("tower");
                                   // Raised by half its height of 2, so that the tower stands on
                                   // the ground.
                                   tower->GetTransform().SetPosition({0, 1, 0});
                                   auto& obstacle = tower->AddComponent<Engine::NavMeshObstacle>();
                                   obstacle.SetRadius(3.0f);
                                   obstacle.SetHeight(2.0f);
                                   tower->SetActive(towerStanding);
                                   zombie = &r.CreateGameObject("zombie");
                                   zombie->GetTransform().SetPosition({30, 0, 0});
                                   agent = &zombie->AddComponent<NavMeshAgent>();
                                   agent->SetSpeed(3.0f);
                                   agent->SetAcceleration(50.0f);
                                   agent->SetAngularSpeed(1440.0f);
                                   agent->SetRadius(0.15f);
                                   agent->SetObstacleAvoidanceType(Engine::ObstacleAvoidance::Low);
                               }}});
    }

    void Load() {
        runtime.LoadFirstScene();
        // One frame runs before a test looks at the agent, so the tests start from a scene that
        // has been updated once.
        runtime.Frame(kFrame);
    }
    float FromCentre() const { return FlatDistance(zombie->GetTransform().Position(), {0, 0, 0}); }
};

TEST_F(NavigationComponents, TheLevelsMeshIsBuiltWhenItLoadsAndKeptForTheNextLoad) {
    Load();
    NavigationSystem& navigation = NavigationSystem::Of(runtime);
    EXPECT_FALSE(navigation.LastBuildWasCached());
    EXPECT_TRUE(navigation.SamplePosition({31, 0, 0}, 0.5f));
    EXPECT_FALSE(navigation.SamplePosition({70, 0, 0}, 0.5f));
    EXPECT_TRUE(agent->IsOnNavMesh());

    // Loads the same level again with equal geometry. The reference to the navigation system stays
    // in use across the load, and its mesh is reused although the ground object is a new one.
    runtime.LoadScene(0);
    runtime.Frame(kFrame);
    EXPECT_TRUE(navigation.LastBuildWasCached());
    EXPECT_TRUE(agent->IsOnNavMesh()) << "the new scene's zombie";
}

TEST_F(NavigationComponents, AZombieOnTheRingWalksToTheCentreAndItsTransformFollows) {
    Load();
    ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    RunFrames(runtime, 60);
    // Sixty frames make one second, so the transform should have moved 3 units, from 30 to 27.
    EXPECT_NEAR(FromCentre(), 27.0f, 0.3f);
    EXPECT_NEAR(glm::length(agent->Velocity()), 3.0f, 0.05f);
    EXPECT_NEAR(zombie->GetTransform().Forward().x, -1.0f, 1e-3f) << "it faces where it walks";
    EXPECT_TRUE(RunUntil(runtime, [&] { return FromCentre() < 0.3f; }, 15.0f));
}

TEST_F(NavigationComponents, TheTowerStopsItAtItsEdgeUntilItFalls) {
    towerStanding = true;
    Load();
    agent->SetDestination({0, 0, 0});
    RunFrames(runtime, 15 * 60);
    const float edge = 3.0f + Engine::NavMeshSettings{}.agentRadius;
    EXPECT_GT(FromCentre(), edge - 0.1f);
    EXPECT_LT(FromCentre(), edge + 0.6f);
    EXPECT_LT(glm::length(agent->Velocity()), 0.1f);

    // Just the component is switched off and the agent gets no new order; it must still remember
    // the centre and set off once the hole closes.
    tower->GetComponent<Engine::NavMeshObstacle>()->SetEnabled(false);  // the barrier is destroyed
    EXPECT_TRUE(RunUntil(runtime, [&] { return FromCentre() < 0.3f; }, 5.0f));
}

TEST_F(NavigationComponents, NothingWalksWhileTimeStands) {
    Load();
    agent->SetDestination({0, 0, 0});
    runtime.GetTime().SetTimeScale(0.0f);
    const glm::vec3 before = zombie->GetTransform().Position();
    RunFrames(runtime, 60);
    // Frames keep running at time scale 0, so an exact match shows that the agent writes no tiny
    // changes into the transform.
    EXPECT_EQ(zombie->GetTransform().Position(), before);
    runtime.GetTime().SetTimeScale(1.0f);
    RunFrames(runtime, 10);
    // Ten frames at speed 3 cover about 0.5 units, to roughly 29.5; the limit of 29.9 leaves room
    // for starting up.
    EXPECT_LT(FromCentre(), 29.9f);
}

TEST_F(NavigationComponents, AZombiePlacedByCodeWalksOnFromThere) {
    Load();
    agent->SetDestination({0, 0, 0});
    RunFrames(runtime, 10);
    // Writes the transform behind the agent's back. The agent has to take over the new place, not
    // put the old one back, and keep its destination: from z = -20, one second of walking gives
    // -17.
    zombie->GetTransform().SetPosition({0, 0, -20});
    RunFrames(runtime, 60);
    const glm::vec3 at = zombie->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.0f, 0.3f);
    EXPECT_NEAR(at.z, -17.0f, 0.3f);
}

TEST_F(NavigationComponents, APushMovesItOutwardsAtOnceAndItComesBack) {
    Load();
    agent->SetDestination({0, 0, 0});
    RunFrames(runtime, 60);
    const float before = FromCentre();
    // The centre is the origin, so the normalised position points straight outwards.
    agent->Move(glm::normalize(zombie->GetTransform().Position()) * 1.5f);
    runtime.Frame(kFrame);
    // The frame that shows the push also walks one step back in, 3 units per second times the
    // frame time, or 0.05.
    EXPECT_NEAR(FromCentre(), before + 1.5f - 3.0f * kFrame, 0.1f);
    EXPECT_TRUE(RunUntil(runtime, [&] { return FromCentre() < 0.3f; }, 15.0f));
}

TEST_F(NavigationComponents, SteeringADisabledAgentIsAnErrorThatChangesNothing) {
    Load();
    // Set up after Load, so that the counts below cover the two refused calls and not messages
    // from loading.
    Engine::LogCapture log(runtime);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    agent->Move({1, 0, 0});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "SetDestination can only be called on an enabled agent that is on a navigation mesh"),
              1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Move can only be called on an enabled agent that is on a navigation mesh"),
              1u);
    // The refused Move must leave the zombie at its starting point.
    EXPECT_LT(FlatDistance(zombie->GetTransform().Position(), {30, 0, 0}), 1e-4f);

    // Settings stay and apply when it comes back.
    agent->SetSpeed(1.0f);
    agent->SetEnabled(true);
    // Accepted straight after enabling, with no frame between, so the agent is back on the mesh at
    // once.
    ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    RunFrames(runtime, 60);
    // The speed of 1 was set while the agent was disabled; at the old speed of 3 it would be at 27
    // by now, not 29.
    EXPECT_NEAR(FromCentre(), 29.0f, 0.2f);
}

}  // namespace
