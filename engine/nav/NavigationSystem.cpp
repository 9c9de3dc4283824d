/*
 * Keeps the runtime's NavWorld and its scene components in step, with data flowing both ways once
 * a frame. Agents and obstacles are entered by the Register methods, which store the world's
 * handle in the component and a Ref at the handle's slot index; a null handle means not
 * registered. Each component also remembers the pose last exchanged with the world, so a
 * difference from its transform reads as a move made by someone else. OnLateFrame first rebuilds a
 * dirty mesh, then pulls outside moves in, advances the world and pushes the agents' new poses
 * out.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace Engine {
namespace {

// Poses read back from transforms carry rounding noise; below this a pose counts as unchanged.
bool Same(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= 1e-5f && d.y <= 1e-5f && d.z <= 1e-5f;
}
// A quaternion and its negative are the same rotation, hence the absolute dot product. The limit
// lets through a turn of roughly a twentieth of a degree.
bool Same(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f; }

// Whether an obstacle has moved or changed enough to be carved again.
bool Recarve(const NavObstacleDef& carved, const NavObstacleDef& now) {
    if (carved.shape != now.shape || carved.radius != now.radius || carved.height != now.height ||
        carved.halfExtents != now.halfExtents) {
        return true;
    }
    // Measured from the centre last carved, not from last frame's, so a slow drift adds up until
    // it passes the threshold.
    if (glm::distance(carved.centre, now.centre) > NavMeshObstacle::kMoveThreshold) return true;
    // Takes the shorter way round: yaws of 359 and 1 differ by 358, which becomes 2 and still
    // counts as a turn, while 359.8 and 0.2 give 0.4 and do not.
    float turn = std::fmod(std::abs(carved.yawDegrees - now.yawDegrees), 360.0f);
    if (turn > 180.0f) turn = 360.0f - turn;
    return now.shape == NavObstacleShape::Box && turn > 1.0f;
}

}  // namespace

NavigationSystem::NavigationSystem(Runtime& runtime) : runtime(runtime) {
    // A level's mesh is built once per player, not once per process: later launches read it.
    if (!runtime.DataDirectory().empty()) world.SetCacheFolder(runtime.DataDirectory() / kCacheFolder);
    sceneLoadedHandler = runtime.OnSceneLoaded.Add([this](Scene&, LoadSceneMode) {
        if (surfacesDirty) BuildNavMesh();
    });
}

// The handler captures this system, so it must not outlive it.
NavigationSystem::~NavigationSystem() { runtime.OnSceneLoaded.Remove(sceneLoadedHandler); }

NavigationSystem& NavigationSystem::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<NavigationSystem>()) return *system;
    return runtime.AddSystem<NavigationSystem>(runtime);
}

// Does not mark the surfaces dirty, so new settings alone leave the current mesh in place.
void NavigationSystem::SetMeshSettings(const NavMeshSettings& settings) { meshSettings = settings; }

bool NavigationSystem::BuildNavMesh() {
    // Cleared before the outcome is known, so a failed build is not tried again every frame; it
    // takes another surface change or a direct call.
    surfacesDirty = false;
    NavGeometry geometry;
    for (const NavMeshSurface* surface : runtime.FindObjectsOfType<NavMeshSurface>()) {
        if (!surface->IsActiveAndEnabled()) continue;
        const Transform& transform = surface->GetTransform();
        // A copy, because the vertices are moved to world space in place and the surface's own
        // must stay local.
        NavGeometry placed = surface->Geometry();
        for (glm::vec3& vertex : placed.vertices) vertex = transform.TransformPoint(vertex);
        geometry.Append(placed);
    }
    if (geometry.Empty()) {
        world.ClearMesh();
        return true;
    }
    std::string error;
    if (!world.Build(geometry, meshSettings, error)) {
        runtime.GetLogger().Write(LogLevel::Error, nullptr, "The navigation mesh could not be built: " + error);
        return false;
    }
    return true;
}

std::optional<glm::vec3> NavigationSystem::SamplePosition(glm::vec3 point, float maxDistance) const {
    return world.SamplePosition(point, maxDistance);
}

// --- components ---

void NavigationSystem::Register(NavMeshAgent& agent) {
    if (!agent.id.IsNull()) return;
    const Transform& transform = agent.GetTransform();
    agent.id = world.AddAgent(transform.Position(), agent.params);
    // With the handle left null, the per-frame passes and Unregister skip this agent, and a later
    // Register can try again.
    if (agent.id.IsNull()) {
        Log::Error(agent, "NavMeshAgent: the crowd is full; this agent will not walk");
        return;
    }
    world.SetAgentRotation(agent.id, transform.Rotation());
    world.SetStopped(agent.id, agent.stopped);
    // Starting from the current pose keeps the first sync from taking it for an outside move and
    // warping the agent.
    agent.writtenPosition = transform.Position();
    agent.writtenRotation = transform.Rotation();
    // Slots can arrive with gaps: index 5 on an empty list grows it to 6, and the unused entries
    // stay null and are skipped.
    if (agents.size() <= agent.id.index) agents.resize(agent.id.index + 1);
    agents[agent.id.index] = Ref<NavMeshAgent>(agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    if (agent.id.IsNull()) return;
    world.RemoveAgent(agent.id);
    // The slot is found through the handle, so the handle is reset last.
    agents[agent.id.index] = nullptr;
    agent.id = {};
}

void NavigationSystem::Register(NavMeshObstacle& obstacle) {
    if (!obstacle.id.IsNull()) return;
    obstacle.carved = obstacle.WorldDef();
    obstacle.id = world.AddObstacle(obstacle.carved);
    if (obstacles.size() <= obstacle.id.index) obstacles.resize(obstacle.id.index + 1);
    obstacles[obstacle.id.index] = Ref<NavMeshObstacle>(obstacle);
}

void NavigationSystem::Unregister(NavMeshObstacle& obstacle) {
    if (obstacle.id.IsNull()) return;
    world.RemoveObstacle(obstacle.id);
    obstacles[obstacle.id.index] = nullptr;
    obstacle.id = {};
}

void NavigationSystem::Reshape(NavMeshObstacle& obstacle) {
    if (obstacle.id.IsNull()) return;
    // Sent without the Recarve thresholds, and remembered so that the next sync does not carve the
    // same shape twice.
    obstacle.carved = obstacle.WorldDef();
    world.SetObstacleDef(obstacle.id, obstacle.carved);
}

// --- the frame ---

void NavigationSystem::SyncFromTransforms() {
    for (const Ref<NavMeshAgent>& ref : agents) {
        NavMeshAgent* agent = ref.Get();
        if (!agent || agent->id.IsNull()) continue;
        const Transform& transform = agent->GetTransform();
        const glm::vec3 position = transform.Position();
        if (!Same(position, agent->writtenPosition)) {
            world.Warp(agent->id, position);
            // Recorded here because an agent off the mesh gets no write-back; otherwise it would
            // be warped again every frame.
            agent->writtenPosition = position;
        }
        const glm::quat rotation = transform.Rotation();
        if (!Same(rotation, agent->writtenRotation)) {
            world.SetAgentRotation(agent->id, rotation);
            agent->writtenRotation = rotation;
        }
    }
    for (const Ref<NavMeshObstacle>& ref : obstacles) {
        NavMeshObstacle* obstacle = ref.Get();
        if (!obstacle || obstacle->id.IsNull()) continue;
        const NavObstacleDef now = obstacle->WorldDef();
        if (!Recarve(obstacle->carved, now)) continue;
        obstacle->carved = now;
        world.SetObstacleDef(obstacle->id, now);
    }
}

void NavigationSystem::WriteAgentTransforms() {
    for (const Ref<NavMeshAgent>& ref : agents) {
        NavMeshAgent* agent = ref.Get();
        if (!agent || agent->id.IsNull() || !world.IsAgentOnNavMesh(agent->id)) continue;
        const glm::vec3 position = world.AgentPosition(agent->id);
        const glm::quat rotation = world.AgentRotation(agent->id);
        // The remembered pose stays as it was when nothing is written, so tiny steps add up until
        // they are large enough to write.
        if (Same(position, agent->writtenPosition) && Same(rotation, agent->writtenRotation)) continue;
        Transform& transform = agent->GetTransform();
        transform.SetPositionAndRotation(position, rotation);
        // Read back rather than copied from the values set, since the transform may return them
        // slightly rounded and the next sync compares against what it returns.
        agent->writtenPosition = transform.Position();
        agent->writtenRotation = transform.Rotation();
    }
}

void NavigationSystem::OnLateFrame() {
    if (surfacesDirty) BuildNavMesh();
    // Must come before the write-back, which would otherwise overwrite a pose set by other code
    // before the world had seen it.
    SyncFromTransforms();
    world.Update(runtime.GetTime().DeltaTime());
    WriteAgentTransforms();
}

}  // namespace Engine
