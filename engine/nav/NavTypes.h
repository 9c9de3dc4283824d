#pragma once
// The small value types of navigation: handles, mesh build settings, agent and obstacle
// descriptions. Units are metres, seconds and degrees; coordinates are the engine's
// (left-handed, +Y up, +Z forward; a positive turn about +Y takes +Z towards +X).

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {

// Handles carry their slot's generation, so a handle to a removed agent or obstacle reads as
// stale instead of reaching whatever reuses the slot. A default-made handle is null.
struct NavAgentId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

struct NavObstacleId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const NavObstacleId&, const NavObstacleId&) = default;
};

// How the walkable surface is found in the geometry. The mesh is built for one kind of agent:
// walls and carved obstacles keep `agentRadius` away from agents' centres.
struct NavMeshSettings {
    float cellSize = 0.2f;        // horizontal voxel size, m (> 0); smaller follows edges closer
    float cellHeight = 0.05f;     // vertical voxel size, m (> 0); the mesh floats up to this high
    float agentHeight = 2.0f;     // clearance an agent needs, m
    float agentRadius = 0.3f;     // m (>= 0)
    float agentMaxClimb = 0.4f;   // highest step an agent walks up, m
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees (0 to 90)
    int tileSize = 64;            // cells along a tile's side, 8 to 200; obstacles rebuild one tile
    float edgeMaxError = 1.3f;    // how far an outline may stray from the voxels, cells (>= 0.1)
    int maxObstacles = 128;       // obstacles that can carve the mesh at once (>= 1)
};

// Steering quality around other agents, from none (agents only keep from overlapping) to high
// (more velocity samples, more time per agent).
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

struct NavAgentParams {
    float speed = 3.5f;           // top speed, m/s (>= 0)
    float acceleration = 8.0f;    // m/s² (>= 0)
    float angularSpeed = 120.0f;  // how fast the agent turns to face where it goes, degrees/s (>= 0)
    float radius = 0.5f;          // m (> 0)
    float height = 2.0f;          // m (> 0)
    ObstacleAvoidance avoidance = ObstacleAvoidance::High;
};

enum class NavObstacleShape { Cylinder, Box };

// An obstacle that carves a hole in the mesh: an upright cylinder or a box turned about +Y. It
// only carves where it overlaps the walkable surface in height.
struct NavObstacleDef {
    NavObstacleShape shape = NavObstacleShape::Cylinder;
    glm::vec3 centre{0.0f};
    float radius = 0.5f;               // cylinder, m (> 0)
    float height = 2.0f;               // cylinder, m (> 0)
    glm::vec3 halfExtents{0.5f};       // box, m (> 0)
    float yawDegrees = 0.0f;           // box
    bool enabled = true;
};

}  // namespace Engine
