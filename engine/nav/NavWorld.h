#pragma once
// Navigation for one runtime: the current navigation mesh, the obstacles that carve it and the
// crowd of agents walking on it.
//
// Rules of the world:
// - Agents and obstacles outlive meshes: building a new mesh (a level loads) carries every agent
//   over at its position, with its destination, and carves every enabled obstacle into it. Agents
//   added before the first mesh wait off the mesh until there is one.
// - Handles carry a generation; calls with a stale handle do nothing (setters return false,
//   getters a neutral value). Malformed sizes throw std::invalid_argument.
// - Obstacle changes carve at the next Update, even one with dt = 0; agents that have a
//   destination then plan again towards the point they were sent to, so an agent that stopped
//   at an obstacle's edge walks on once the obstacle is gone.
// - Time only moves in Update(dt); dt <= 0 (a time scale of 0) moves no agent.
// - The crowd (NavCrowd) does per agent only what that agent needs in an update: a path is checked
//   again only after the mesh changed, the corners it steers for are found again when the path
//   changed, on another polygon, near the next corner or every quarter second, neighbours are
//   looked for only as far as the agent looks, and velocities are sampled only when its way is
//   not clear. It grows with its agents: there is no cap unless settings ask for one.
// - Budget: an Update of 200 agents walking to the tower takes about 0.15 ms on one desktop core,
//   of 1000 agents about 1.7 ms (bench/PhysicsNavFrame.cpp; the whole battle frame is
//   bench/BattleFrame.cpp).

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <filesystem>

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

struct NavWorldSettings {
    // Agents that can exist at once (>= 1). The crowd grows with its agents, so by default there is
    // no cap a battle could meet; a caller that wants one sets it.
    int maxAgents = std::numeric_limits<int>::max();
    float maxAgentRadius = 1.0f;  // the largest agent radius the crowd plans for, m (> 0)
};

class NavWorld {
public:
    // How far from a destination the mesh is searched for a point to walk to, m. A destination
    // inside a carved hole is reached at the hole's edge.
    static constexpr float kDestinationReach = 16.0f;

    explicit NavWorld(const NavWorldSettings& settings = {});
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // --- The mesh ---

    // Builds the mesh of a level and makes it current. Geometry and settings identical to one of
    // the last few builds reuse that build's rasterised layers. On failure fills `error`, returns
    // false and keeps the current mesh.
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error);
    // Whether the last successful Build reused rasterised layers (kept from an earlier build or
    // read from the cache folder).
    bool LastBuildWasCached() const;
    // Whether the last successful Build read its layers from the cache folder.
    bool LastBuildWasLoaded() const;
    // Where builds keep their rasterised layers between processes (NavMeshCache.h); empty, the
    // default, keeps them in memory only.
    void SetCacheFolder(std::filesystem::path folder);
    // Drops the current mesh; agents wait off the mesh until the next Build.
    void ClearMesh();
    // The current mesh, or null.
    const NavMesh* Mesh() const;
    // The point of the current mesh nearest to `point` within `maxDistance` metres; nothing
    // without a mesh.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

    // --- Obstacles ---

    NavObstacleId AddObstacle(const NavObstacleDef& def);
    void RemoveObstacle(NavObstacleId obstacle);
    bool ObstacleExists(NavObstacleId obstacle) const;
    bool SetObstacleEnabled(NavObstacleId obstacle, bool enabled);
    bool IsObstacleEnabled(NavObstacleId obstacle) const;
    // Moves or turns an obstacle; it is carved again where it now stands.
    bool SetObstaclePose(NavObstacleId obstacle, glm::vec3 centre, float yawDegrees);
    // Replaces an obstacle's shape, pose and enabled flag.
    bool SetObstacleDef(NavObstacleId obstacle, const NavObstacleDef& def);
    // Whether the obstacle is carved into the current mesh (false while disabled, without a mesh,
    // or when the mesh has no room for more obstacles).
    bool IsObstacleCarving(NavObstacleId obstacle) const;

    // --- Agents ---

    // Adds an agent at the mesh point nearest to `position`. Returns a null handle when the crowd
    // holds settings.maxAgents already.
    NavAgentId AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(NavAgentId agent);
    bool AgentExists(NavAgentId agent) const;
    // False for an agent placed too far from the mesh (more than about two maxAgentRadius), or
    // waiting for a mesh; such an agent does not move.
    bool IsAgentOnNavMesh(NavAgentId agent) const;
    int AgentCount() const;

    bool SetAgentParams(NavAgentId agent, const NavAgentParams& params);
    NavAgentParams AgentParams(NavAgentId agent) const;

    // Sends the agent to the mesh point nearest to `destination` (within kDestinationReach).
    // Returns false, and leaves the agent's plans alone, when there is no such point or the agent
    // is off the mesh. A stopped agent keeps the destination for when it goes on.
    bool SetDestination(NavAgentId agent, glm::vec3 destination);
    // Forgets the destination; the agent slows to a halt.
    bool ResetPath(NavAgentId agent);
    bool HasDestination(NavAgentId agent) const;
    // A stopped agent slows to a halt (others still avoid it) and keeps its destination.
    bool SetStopped(NavAgentId agent, bool stopped);
    bool IsStopped(NavAgentId agent) const;

    // Moves the agent at once by `offset`, sliding along the mesh's edges instead of leaving it,
    // without planning a path; its destination stays. Returns false for an agent off the mesh.
    bool Move(NavAgentId agent, glm::vec3 offset);
    // Puts the agent at the mesh point nearest to `position` (as AddAgent does), keeping its
    // destination. Returns whether it is on the mesh there.
    bool Warp(NavAgentId agent, glm::vec3 position);

    glm::vec3 AgentPosition(NavAgentId agent) const;
    // The velocity the agent moved with in the last Update, m/s.
    glm::vec3 AgentVelocity(NavAgentId agent) const;
    // Which way the agent faces: a turn about +Y that follows its motion at its angular speed.
    glm::quat AgentRotation(NavAgentId agent) const;
    // Turns the agent to face along the rotation's forward (+Z), ignoring any tilt.
    bool SetAgentRotation(NavAgentId agent, glm::quat rotation);

    // --- Time ---

    // Carves pending obstacle changes, then moves every agent by `dt` seconds.
    void Update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
