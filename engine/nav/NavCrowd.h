#pragma once
// The crowd of agents walking on a navigation mesh, made of Detour's path corridors, local
// boundaries and velocity sampling, with a neighbour grid of its own. Inside engine/nav only
// (NavWorld.cpp uses it): it speaks in Detour's terms, which nothing outside the engine sees.
//
// An update, in order: paths are checked against a mesh that changed and planned where asked
// for; one corridor is straightened; agents gather their neighbours and the walls near them,
// steer for the next corner of their path, keep clear of what is near, accelerate, push apart
// where they overlap and slide along the mesh.
//
// Per agent it does only what the agent needs, which is what makes it cheaper than Detour's own
// crowd (bench/PhysicsNavFrame.cpp):
// - a path is checked only after the mesh changed (only then can its polygons go), and is
//   planned in full at once when asked for;
// - the corners to steer for are found again when the path changed, when the agent steps onto
//   another polygon, when it comes near the next corner, or after kCornerRefresh seconds; in
//   between it steers for those it found (found less often than that, the late days' waves ran
//   about a second longer than with Detour's crowd);
// - an agent with no neighbour and no wall in reach, or whose way is clear of them, walks at the
//   velocity it wants, without sampling velocities around it;
// - an agent that did not move is not slid along the mesh;
// - neighbours are looked for in a grid sized to how far agents look, nearer cells first: in a
//   crowd the nearest few are found in the cells right around the agent.
//
// Agents are numbered by slot; a removed agent's slot is given to the next one added.

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

namespace Engine {

class NavCrowd {
public:
    static constexpr int kMaxNeighbours = 6;
    static constexpr int kMaxCorners = 4;
    static constexpr int kMaxPath = 256;              // polygons of a corridor
    static constexpr int kAvoidanceQualities = 4;
    static constexpr float kCornerRefresh = 0.25f;    // s

    enum class State { OffMesh, Walking };
    enum class Target { None, Failed, Requesting, Valid, Velocity };

    struct Params {
        float radius = 0.5f;               // m
        float height = 2.0f;               // m
        float maxAcceleration = 8.0f;      // m/s²
        float maxSpeed = 3.5f;             // m/s
        float collisionQueryRange = 4.0f;  // neighbours and walls are gathered within this, m
        float separationWeight = 2.0f;
        int avoidance = -1;                // velocity-sampling quality, 0 to kAvoidanceQualities - 1; -1: none
    };

    struct Neighbour {
        int index = 0;
        float distanceSquared = 0.0f;
    };

    struct Agent {
        Agent() { corridor.init(kMaxPath); }
        Agent(const Agent&) = delete;
        Agent& operator=(const Agent&) = delete;

        bool active = false;
        State state = State::OffMesh;
        Params params;
        float position[3]{};
        float velocity[3]{};
        float desiredVelocity[3]{};
        float newVelocity[3]{};
        float displacement[3]{};
        float desiredSpeed = 0.0f;

        dtPathCorridor corridor;
        dtLocalBoundary boundary;
        Neighbour neighbours[kMaxNeighbours];
        int neighbourCount = 0;

        float corners[kMaxCorners * 3]{};
        unsigned char cornerFlags[kMaxCorners]{};
        dtPolyRef cornerPolys[kMaxCorners]{};
        int cornerCount = 0;
        bool cornersStale = true;
        float cornersAge = 0.0f;

        Target target = Target::None;
        dtPolyRef targetRef = 0;
        float targetPosition[3]{};  // a point on the mesh, or the velocity asked for
        float replanTime = 0.0f;
        float topologyTime = 0.0f;
        bool partial = false;       // the path ends short of the target
    };

    // `maxAgentRadius`: the largest radius an agent will have, m. The query and filter are the
    // mesh's and must outlive the crowd.
    NavCrowd(float maxAgentRadius, dtNavMeshQuery& query, const dtQueryFilter& filter);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places an agent at the mesh point nearest to `position` (within about two maxAgentRadius);
    // farther away it is off the mesh and stays still. Returns its slot.
    int Add(const float* position, const Params& params);
    void Remove(int index);
    // The agent in a slot, or null for a slot without one.
    const Agent* Get(int index) const;
    void SetParams(int index, const Params& params);

    // Walk to `position` on polygon `ref`; false for a stale slot.
    bool RequestMoveTarget(int index, dtPolyRef ref, const float* position);
    // Walk at `velocity` (m/s) without a path.
    bool RequestMoveVelocity(int index, const float* velocity);
    // Forget the target and slow to a halt.
    bool ResetMoveTarget(int index);
    // Moves the agent at once towards `position`, sliding along the mesh's edges.
    bool Move(int index, const float* position);

    // The mesh's polygons changed (tiles were rebuilt): the next update checks every path.
    void MeshChanged() { meshChanged = true; }

    // Moves every agent by `dt` seconds (> 0).
    void Update(float dt);

private:
    Agent* Find(int index);

    void CheckPaths(float dt);
    void PlanPaths();
    void StraightenOneCorridor(float dt);
    void GatherSurroundings();
    void FindCorners(float dt);
    void Steer();
    void AvoidOthers();
    void Integrate(float dt);
    void PushApart();
    void SlideAlongMesh();

    int GatherNeighbours(const Agent& agent, int self, Neighbour* result) const;
    void RequestReplan(Agent& agent);

    dtNavMeshQuery& query;
    const dtQueryFilter& filter;
    float maxAgentRadius;
    float placementExtents[3];
    std::vector<std::unique_ptr<Agent>> agents;
    std::vector<int> freeSlots;
    // The walking agents by grid cell, sorted again every update: a cell's agents lie side by side
    // with their positions, so a neighbour query reads memory in order.
    struct GridEntry {
        float position[3];
        float height;
        int cellX, cellZ;
        int index;
    };
    struct Grid {
        float cellSize = 1.0f;
        unsigned bucketMask = 0;
        std::vector<int> bucketStart;  // per bucket, where its entries begin; one more at the end
        std::vector<GridEntry> entries;
        std::vector<unsigned> bucketOf;  // per agent slot, scratch of the sort
        unsigned Bucket(int x, int z) const {
            return (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u) & bucketMask;
        }
    };
    void BuildGrid();
    struct AvoidanceDeleter {
        void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
    };
    Grid grid;
    std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceDeleter> avoidance;
    dtObstacleAvoidanceParams avoidanceParams[kAvoidanceQualities];
    std::vector<dtPolyRef> pathScratch;
    bool meshChanged = false;
};

}  // namespace Engine
