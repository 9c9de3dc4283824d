/*
 * Plays out agent movement on a flat disk and checks what a game would see of it. A fixture builds
 * the mesh and places one agent 30 units from the centre; a test then gives orders, lets simulated
 * time pass through Update, and reads back position, velocity, rotation and carving. Agents and
 * obstacles are reached through handles, and the world keeps their state between updates, so an
 * order given once goes on working over many frames. The NavAgentLife tests make their own worlds,
 * because they are about agents older than the mesh, rebuilds, big crowds and handles that outlive
 * their agent.
 */
#include "engine/nav/NavWorld.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::NavAgentId;
using Engine::NavAgentParams;
using Engine::NavGeometry;
using Engine::NavMeshSettings;
using Engine::NavObstacleDef;
using Engine::NavObstacleId;
using Engine::NavWorld;

// A fixed step makes a run depend on simulated time alone, not on how fast the machine is: one
// second is about 60 updates.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBattlefieldRadius = 40.0f;
const glm::vec3 kCentre{0.0f};

// Height is left out, so a mesh surface slightly above or below the ground does not count as
// distance.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// The round battlefield with one zombie-like agent on the spawn ring.
class NavAgent : public ::testing::Test {
protected:
    NavWorld world;
    // At acceleration 50 the speed of 3 is reached in 0.06 s, about four frames, so the timings
    // below can treat the agent as walking at full speed. Tests may change this copy: GoogleTest
    // makes a new fixture for each test.
    NavAgentParams zombie{.speed = 3.0f, .acceleration = 50.0f, .angularSpeed = 1440.0f, .radius = 0.15f,
                          .avoidance = Engine::ObstacleAvoidance::Low};
    NavAgentId agent;

    // The mesh comes first, so the agent stands on it from the start. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(world.Build(NavGeometry::Disk(kCentre, kBattlefieldRadius), NavMeshSettings{}, error)) << error;
        agent = world.AddAgent({30, 0, 0}, zombie);
        ASSERT_TRUE(world.IsAgentOnNavMesh(agent));
    }

    // Runs frames until `done` holds or `seconds` have passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is looked at after each update, never before the first, so state left from
        // earlier cannot end the run without a frame. With zero seconds nothing runs and the
        // answer is false.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world.Update(kFrame);
            if (done()) return true;
        }
        return false;
    }
    // The condition never holds, so the whole time passes.
    void Run(float seconds) { RunUntil([] { return false; }, seconds); }
    float FromCentre() const { return Flat(world.AgentPosition(agent), kCentre); }

    // Stands on the very point the tests send the agent to, so the destination itself is covered.
    NavObstacleId AddTower(float radius) {
        return world.AddObstacle(NavObstacleDef{.centre = {0, 1, 0}, .radius = radius, .height = 2.0f});
    }
};

TEST_F(NavAgent, WalksFromTheRingToTheCentreFacingWhereItGoes) {
    ASSERT_TRUE(world.SetDestination(agent, kCentre));
    Run(1.0f);
    const glm::vec3 velocity = world.AgentVelocity(agent);
    EXPECT_NEAR(glm::length(velocity), zombie.speed, 0.05f);
    EXPECT_LT(velocity.x, -2.9f) << "straight towards the centre";
    // An agent looks along its own +Z, so turning that axis by its rotation gives the facing
    // direction.
    const glm::vec3 forward = world.AgentRotation(agent) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, -1.0f, 1e-3f);
    // One second at speed 3 takes it from 30 to 27. Speeding up costs about 3 * 3 / (2 * 50) =
    // 0.09 units, which the tolerance covers.
    EXPECT_NEAR(FromCentre(), 27.0f, 0.2f);

    // The 27 units left take about 9 seconds; 15 leaves room.
    EXPECT_TRUE(RunUntil([&] { return FromCentre() < 0.3f; }, 15.0f));
    Run(2.0f);
    EXPECT_LT(glm::length(world.AgentVelocity(agent)), 0.1f) << "and stays there";
}

TEST_F(NavAgent, TurnsNoFasterThanItsAngularSpeed) {
    zombie.angularSpeed = 90.0f;
    world.SetAgentParams(agent, zombie);
    world.SetAgentRotation(agent, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +X
    world.SetDestination(agent, kCentre);  // which lies towards -X
    Run(1.0f);
    // The agent starts facing exactly away from its goal, so the turn is 180 degrees and one
    // second covers half of it. The tolerance of 0.05 is just under 3 degrees, about two frames of
    // turning at 1.5 degrees each.
    const glm::vec3 forward = world.AgentRotation(agent) * glm::vec3(0, 0, 1);
    // A quarter turn in one second, from +X to either side.
    EXPECT_NEAR(forward.x, 0.0f, 0.05f);
}

TEST_F(NavAgent, StopsAtAnObstaclesEdgeAndWalksOnWhenItIsDisabled) {
    const NavObstacleId tower = AddTower(3.0f);
    ASSERT_TRUE(world.SetDestination(agent, kCentre));
    // Well over the 9 seconds or so of walking, so what is measured is where the agent comes to
    // rest, not a point on the way.
    Run(15.0f);
    EXPECT_TRUE(world.IsObstacleCarving(tower));
    // The edge keeps the mesh's agent radius clear of the obstacle, up to a voxel or two.
    const float edge = 3.0f + NavMeshSettings{}.agentRadius;
    EXPECT_GT(FromCentre(), edge - 0.1f);
    EXPECT_LT(FromCentre(), edge + 0.6f);
    EXPECT_LT(glm::length(world.AgentVelocity(agent)), 0.1f);

    // No new destination is given: the agent still has the centre as its goal and must set off by
    // itself once the hole closes.
    world.SetObstacleEnabled(tower, false);
    EXPECT_TRUE(RunUntil([&] { return FromCentre() < 0.3f; }, 5.0f));
    EXPECT_FALSE(world.IsObstacleCarving(tower));

    // Enabled again, the hole pushes the agent back out to its edge.
    world.SetObstacleEnabled(tower, true);
    Run(3.0f);
    EXPECT_GT(FromCentre(), edge - 0.1f);
}

TEST_F(NavAgent, AnObstacleOnTheWayIsWalkedAround) {
    // The box lies halfway along the straight path and reaches from z = -4 to 4, so passing it
    // means going beyond 4 to one side.
    world.AddObstacle(NavObstacleDef{.shape = Engine::NavObstacleShape::Box, .centre = {15, 1, 0},
                                     .halfExtents = {0.5f, 1.0f, 4.0f}});
    world.SetDestination(agent, kCentre);
    float widest = 0.0f;
    EXPECT_TRUE(RunUntil(
        [&] {
            // Recorded each frame, because the detour is over by the time the agent arrives near z
            // = 0.
            widest = std::max(widest, std::abs(world.AgentPosition(agent).z));
            return FromCentre() < 0.3f;
        },
        20.0f));
    EXPECT_GT(widest, 4.0f);
}

TEST_F(NavAgent, ABoxObstacleTurnsTheWayTheEngineTurns) {
    // A wall along +Z, turned a quarter: it then runs along +X.
    const NavObstacleId wall = world.AddObstacle(NavObstacleDef{
        .shape = Engine::NavObstacleShape::Box, .centre = {0, 1, 0}, .halfExtents = {0.5f, 1.0f, 6.0f}});
    // An update of zero length is enough to have the obstacle cut into the mesh, and no time
    // passes.
    world.Update(0.0f);
    // The wall covers x from -0.5 to 0.5 and z from -6 to 6. A search of 0.2 from its middle line
    // cannot reach the ground beside it, so a hit would mean that no hole is there.
    EXPECT_FALSE(world.SamplePosition({0, 0, 5}, 0.2f));
    EXPECT_TRUE(world.SamplePosition({5, 0, 0}, 0.2f));
    world.SetObstaclePose(wall, {0, 1, 0}, 90.0f);
    world.Update(0.0f);
    EXPECT_TRUE(world.SamplePosition({0, 0, 5}, 0.2f));
    EXPECT_FALSE(world.SamplePosition({5, 0, 0}, 0.2f));
}

TEST_F(NavAgent, FrozenTimeMovesNoAgentButStillCarves) {
    world.SetDestination(agent, kCentre);
    const glm::vec3 before = world.AgentPosition(agent);
    const NavObstacleId tower = AddTower(3.0f);
    for (int i = 0; i < 30; ++i) world.Update(0.0f);
    // Compared exactly: zero time must not shift the agent even by a rounding error.
    EXPECT_EQ(world.AgentPosition(agent), before);
    EXPECT_TRUE(world.IsObstacleCarving(tower));
    EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 1.0f));
}

TEST_F(NavAgent, AStoppedAgentHaltsAndGoesOnWhereItWasSent) {
    world.SetDestination(agent, kCentre);
    Run(1.0f);
    world.SetStopped(agent, true);
    // Time to brake. Only then is the position taken; walking on would carry it 3 units in the
    // next second.
    Run(0.5f);
    const glm::vec3 halted = world.AgentPosition(agent);
    Run(1.0f);
    EXPECT_LT(Flat(world.AgentPosition(agent), halted), 0.01f);
    EXPECT_TRUE(world.HasDestination(agent));
    world.SetStopped(agent, false);
    EXPECT_TRUE(RunUntil([&] { return FromCentre() < 0.3f; }, 15.0f));

    world.SetDestination(agent, {0, 0, 20});
    Run(1.0f);
    // Unlike SetStopped, this forgets the destination, so there is nothing to go on with.
    world.ResetPath(agent);
    Run(0.5f);
    EXPECT_FALSE(world.HasDestination(agent));
    EXPECT_LT(glm::length(world.AgentVelocity(agent)), 0.05f);
}

TEST_F(NavAgent, MoveShiftsAtOnceAndSlidesAlongTheEdge) {
    world.SetDestination(agent, kCentre);
    ASSERT_TRUE(world.Move(agent, {1.5f, 0, 0}));  // a push outwards
    // No Update lies between the move and this check: 30 + 1.5 must be there at once.
    EXPECT_NEAR(world.AgentPosition(agent).x, 31.5f, 1e-3f);
    EXPECT_TRUE(world.HasDestination(agent));

    // Taken in full, this would end at x = 51.5, outside the radius of 40. The move still
    // succeeds, but the mesh's edge holds the agent in.
    ASSERT_TRUE(world.Move(agent, {20.0f, 0, 3.0f}));  // far over the edge
    EXPECT_LT(FromCentre(), kBattlefieldRadius);
    EXPECT_TRUE(world.IsAgentOnNavMesh(agent));
    EXPECT_TRUE(RunUntil([&] { return FromCentre() < 0.3f; }, 20.0f)) << "still walking to the centre";
}

// The mesh is made of square tiles side by side. A step that ends right on the side two tiles share,
// however that point's floats round, must land there: a step that went nowhere would be taken again
// and again, and the agent would stand on the seam for ever.
TEST_F(NavAgent, AStepOntoTheSeamBetweenTwoTilesLandsOnItWhereverItEnds) {
    const NavMeshSettings settings;
    const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    const float firstEdge = -kBattlefieldRadius;  // the disk's bounds begin the first tile
    // Counted so that the test cannot pass by finding no seam to try.
    int seams = 0;
    for (float seam = firstEdge + tileWorld; seam < kBattlefieldRadius - 1.0f; seam += tileWorld, ++seams) {
        // Indices 0 and 2 are x and z: tiles meet along both, at the same values, since the disk
        // is centred on the origin.
        for (const int axis : {0, 2}) {
            float target = seam;
            // Goes 64 representable floats below the seam; the next loop then climbs through 129
            // neighbours, with the seam itself in the middle.
            for (int i = 0; i < 64; ++i) target = std::nextafter(target, -kBattlefieldRadius);
            for (int i = 0; i <= 128; ++i, target = std::nextafter(target, kBattlefieldRadius)) {
                glm::vec3 from{0.5f, 0.0f, 0.5f};
                from[axis] = target - 0.25f;
                ASSERT_TRUE(world.Warp(agent, from));
                glm::vec3 step{0.0f};
                // Measured from where the agent really stands after the warp, so that the step
                // ends on the target and not on the target plus a small offset.
                step[axis] = target - world.AgentPosition(agent)[axis];
                ASSERT_TRUE(world.Move(agent, step));
                // A step that went nowhere would miss by 0.25, far more than this tolerance.
                ASSERT_NEAR(world.AgentPosition(agent)[axis], target, 1e-4f)
                    << "a step onto " << target << " along axis " << axis << " from " << from[axis];
            }
        }
    }
    EXPECT_GE(seams, 5);
}

TEST_F(NavAgent, WarpPlacesTheAgentElsewhereWithItsDestination) {
    world.SetDestination(agent, kCentre);
    ASSERT_TRUE(world.Warp(agent, {0, 0, -25}));
    EXPECT_LT(Flat(world.AgentPosition(agent), {0, 0, -25}), 1e-3f);
    Run(1.0f);
    EXPECT_GT(world.AgentPosition(agent).z, -25.0f);
    // A warp to a place without mesh is not simply ignored: it reports false and leaves the agent
    // off the mesh.
    EXPECT_FALSE(world.Warp(agent, {100, 0, 0}));
    EXPECT_FALSE(world.IsAgentOnNavMesh(agent));
}

TEST_F(NavAgent, CrowdedAgentsKeepApart) {
    std::vector<NavAgentId> crowd{agent};
    for (int i = 1; i < 12; ++i) {
        // Twelve agents 30 degrees apart on one circle; the fixture's agent is the one at angle 0.
        const float angle = glm::radians(30.0f * static_cast<float>(i));
        crowd.push_back(world.AddAgent({30 * std::cos(angle), 0, 30 * std::sin(angle)}, zombie));
    }
    for (const NavAgentId a : crowd) world.SetDestination(a, kCentre);
    Run(20.0f);
    for (size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_LT(Flat(world.AgentPosition(crowd[i]), kCentre), 2.0f);
        for (size_t j = i + 1; j < crowd.size(); ++j) {
            // Two radii of 0.15 make 0.3; a fifth of overlap is allowed, so the limit is 0.24.
            EXPECT_GT(Flat(world.AgentPosition(crowd[i]), world.AgentPosition(crowd[j])), 2 * zombie.radius * 0.8f);
        }
    }
}

TEST(NavAgentLife, AgentsWaitForAMeshAndSurviveARebuild) {
    NavWorld world;
    const NavAgentId early = world.AddAgent({10, 0, 0}, {});
    EXPECT_TRUE(world.AgentExists(early));
    EXPECT_FALSE(world.IsAgentOnNavMesh(early));
    // The order is refused, not kept for later, so it is given again once there is a mesh.
    EXPECT_FALSE(world.SetDestination(early, {0, 0, 0}));
    const NavObstacleId post = world.AddObstacle(NavObstacleDef{.centre = {-10, 1, 0}});
    EXPECT_FALSE(world.IsObstacleCarving(post));

    std::string error;
    ASSERT_TRUE(world.Build(NavGeometry::Disk({0, 0, 0}, 20), NavMeshSettings{}, error)) << error;
    // Build itself takes in the waiting agent and obstacle; no Update is needed first.
    EXPECT_TRUE(world.IsAgentOnNavMesh(early));
    EXPECT_TRUE(world.IsObstacleCarving(post));
    ASSERT_TRUE(world.SetDestination(early, {0, 0, 0}));
    for (int i = 0; i < 60; ++i) world.Update(kFrame);
    const glm::vec3 walked = world.AgentPosition(early);
    EXPECT_LT(walked.x, 9.5f);

    // The level loads again: same mesh, the agent goes on from where it was.
    ASSERT_TRUE(world.Build(NavGeometry::Disk({0, 0, 0}, 20), NavMeshSettings{}, error));
    EXPECT_LT(Flat(world.AgentPosition(early), walked), 1e-3f);
    EXPECT_TRUE(world.HasDestination(early));
    EXPECT_TRUE(world.IsObstacleCarving(post));
    for (int i = 0; i < 600; ++i) world.Update(kFrame);
    EXPECT_LT(Flat(world.AgentPosition(early), {0, 0, 0}), 0.5f);
}

// More agents than the crowd once had room for (1024): a big wave must not leave some standing.
TEST(NavAgentLife, ThousandsOfAgentsAllWalkWhetherTheyCameBeforeOrAfterTheMesh) {
    for (const bool beforeMesh : {false, true}) {
        SCOPED_TRACE(beforeMesh ? "added before the mesh" : "added on the mesh");
        constexpr int kThousands = 1500;
        NavWorld world;
        std::string error;
        auto build = [&] { ASSERT_TRUE(world.Build(NavGeometry::Disk(kCentre, kBattlefieldRadius), NavMeshSettings{}, error)) << error; };
        if (!beforeMesh) build();
        std::vector<NavAgentId> agents;
        for (int i = 0; i < kThousands; ++i) {
            const float angle = glm::radians(1.2f * static_cast<float>(i));
            // Angles repeat every 300 agents, five times in all, but 300 is no multiple of 7, so
            // agents at the same angle get different radii between 20 and 29 and no two start on
            // one spot.
            const float radius = 20.0f + static_cast<float>(i % 7) * 1.5f;
            agents.push_back(world.AddAgent({radius * std::cos(angle), 0, radius * std::sin(angle)}, {.radius = 0.15f}));
            if (!beforeMesh) world.SetDestination(agents.back(), kCentre);
        }
        if (beforeMesh) {
            build();
            for (const NavAgentId a : agents) world.SetDestination(a, kCentre);
        }
        for (int i = 0; i < 30; ++i) world.Update(kFrame);
        int walking = 0;
        for (const NavAgentId a : agents) {
            EXPECT_FALSE(a.IsNull());
            // Being on the mesh is not enough: after half a second each agent must really be
            // moving.
            walking += world.IsAgentOnNavMesh(a) && glm::length(world.AgentVelocity(a)) > 0.5f ? 1 : 0;
        }
        EXPECT_EQ(walking, kThousands);
    }
}

TEST(NavAgentLife, StaleHandlesAndAFullCrowd) {
    NavWorld world{{.maxAgents = 2}};
    const NavAgentId a = world.AddAgent({0, 0, 0}, {});
    const NavAgentId b = world.AddAgent({1, 0, 0}, {});
    // A full crowd answers with a null handle; it does not throw, as the impossible sizes below
    // do.
    EXPECT_TRUE(world.AddAgent({2, 0, 0}, {}).IsNull());
    world.RemoveAgent(a);
    const NavAgentId c = world.AddAgent({2, 0, 0}, {});
    // The freed slot is used again, so the index alone cannot tell the two agents apart. The old
    // handle must still be refused, and stopping through it must not reach the newcomer.
    EXPECT_EQ(c.index, a.index);
    EXPECT_FALSE(world.AgentExists(a));
    EXPECT_FALSE(world.SetStopped(a, true));
    EXPECT_FALSE(world.IsStopped(c));
    EXPECT_EQ(world.AgentCount(), 2);
    world.RemoveAgent(b);
    // Removing twice is harmless: the count drops by one, not two.
    world.RemoveAgent(b);
    EXPECT_EQ(world.AgentCount(), 1);

    const NavObstacleId o = world.AddObstacle({});
    world.RemoveObstacle(o);
    EXPECT_FALSE(world.SetObstacleEnabled(o, true));
    EXPECT_THROW(world.AddObstacle(NavObstacleDef{.radius = -1.0f}), std::invalid_argument);
    EXPECT_THROW(world.AddAgent({0, 0, 0}, NavAgentParams{.radius = 0.0f}), std::invalid_argument);
}

}  // namespace
