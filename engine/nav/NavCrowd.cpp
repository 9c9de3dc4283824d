#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// A path whose end is near (fewer polygons than this ahead) and is not where the agent was sent
// is planned again, at most once every kReplanDelay seconds.
constexpr int kShortPath = 10;
constexpr float kReplanDelay = 1.0f;  // s
// How often each agent's corridor may be straightened; one corridor an update.
constexpr float kTopologyPeriod = 0.5f;  // s
// Overlapping agents are pushed apart in this many passes, each taking this share of the overlap.
constexpr int kPushPasses = 4;
constexpr float kPushShare = 0.7f;
// Within this many seconds of walking from the next corner, the corners are found every update,
// so that the agent turns where the corridor turns.
constexpr float kCornerLookAhead = 0.5f;  // s
// What one agent's velocity sampling considers: its neighbours and the walls near it.
constexpr int kAvoidedCircles = NavCrowd::kMaxNeighbours;
constexpr int kAvoidedSegments = 8;
// Velocity sampling from few samples to many, one set per quality.
constexpr unsigned char kAdaptiveDivisions[] = {5, 5, 7, 7};
// The three tables are read by column: quality 0 samples with 5 divisions, 2 rings and depth 1,
// quality 3 with 7, 3 and 3.
constexpr unsigned char kAdaptiveRings[] = {2, 2, 2, 3};
constexpr unsigned char kAdaptiveDepths[] = {1, 2, 3, 3};

// Height is left out, and the result is squared, so callers compare it with a squared range.
float Distance2DSquared(const float* a, const float* b) {
    const float dx = b[0] - a[0];
    const float dz = b[2] - a[2];
    return dx * dx + dz * dz;
}

// The corridor turns ahead: steer for the next corner, bending towards the one after it.
void SmoothSteerDirection(const NavCrowd::Agent& agent, float* direction) {
    // Without this return the index below would be min(1, -1) * 3 = -3, in front of the array.
    if (agent.cornerCount == 0) {
        dtVset(direction, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float* next = &agent.corners[0];
    // With a single corner both pointers are the same, and the result still points straight at it.
    // With corners at (4, 0, 0) and (4, 0, 3) from the agent, toAfter becomes (0.8, 0, 0.6) and
    // the direction (2.4, 0, -1.2) before normalizing, so the agent swings out before the turn.
    const float* after = &agent.corners[std::min(1, agent.cornerCount - 1) * 3];
    float toNext[3], toAfter[3];
    dtVsub(toNext, next, agent.position);
    dtVsub(toAfter, after, agent.position);
    toNext[1] = 0.0f;
    toAfter[1] = 0.0f;
    const float nextLength = dtVlen(toNext);
    const float afterLength = dtVlen(toAfter);
    if (afterLength > 0.001f) dtVscale(toAfter, toAfter, 1.0f / afterLength);
    direction[0] = toNext[0] - toAfter[0] * nextLength * 0.5f;
    direction[1] = 0.0f;
    direction[2] = toNext[2] - toAfter[2] * nextLength * 0.5f;
    dtVnormalize(direction);
}

// How far the agent is from the end of its path, up to `range`; `range` while the end is not
// among its corners.
float DistanceToGoal(const NavCrowd::Agent& agent, float range) {
    if (agent.cornerCount == 0) return range;
    const int last = agent.cornerCount - 1;
    // Detour sets this flag only on the corridor's end; a corner list that was cut short ends in
    // an ordinary corner.
    if (!(agent.cornerFlags[last] & DT_STRAIGHTPATH_END)) return range;
    return std::min(dtVdist2D(agent.position, &agent.corners[last * 3]), range);
}

// Whether the agent walks to a point, with a path and corners.
bool HasPath(const NavCrowd::Agent& agent) {
    // A Requesting target counts too: for a walking agent PlanPaths makes it Valid before the same
    // update looks for corners.
    return agent.target != NavCrowd::Target::None && agent.target != NavCrowd::Target::Velocity;
}

// The grid cell of a coordinate already divided by the cell size; floor without the library call.
int CellOf(float scaled) {
    const int truncated = static_cast<int>(scaled);
    return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0);
}

// The stages of Update skip agents that fail this test, except that GatherSurroundings still
// enters active agents off the mesh into the grid, so that others keep clear of them.
bool Walking(const NavCrowd::Agent* agent) { return agent && agent->active && agent->state == NavCrowd::State::Walking; }

// Whether walking at `wanted` meets nothing of what the avoidance query holds within `horizon`
// seconds, judged as the sampling judges a velocity: against a neighbour by the velocity both
// share the turn to, against a wall it is not already touching along its way.
bool WayIsClear(dtObstacleAvoidanceQuery& query, const NavCrowd::Agent& agent, const float* wanted, float horizon) {
    const float* p = agent.position;
    for (int i = 0; i < query.getObstacleCircleCount(); ++i) {
        const dtObstacleCircle& other = *query.getObstacleCircle(i);
        float shared[3], from[3];
        dtVscale(shared, wanted, 2.0f);
        dtVsub(shared, shared, agent.velocity);
        dtVsub(shared, shared, other.vel);
        dtVsub(from, other.p, p);
        const float reach = agent.params.radius + other.rad;
        // When, along `shared`, the two come within reach: the roots of |shared t - from| = reach.
        const float a = dtVdot2D(shared, shared);
        const float b = dtVdot2D(shared, from);
        const float c = dtVdot2D(from, from) - reach * reach;
        if (c < 0.0f) return false;  // they overlap already
        if (a < 1e-8f) continue;
        const float d = b * b - a * c;
        if (d < 0.0f) continue;
        const float first = (b - std::sqrt(d)) / a;
        if (first >= 0.0f && first <= horizon) return false;
        if (first < 0.0f && (b + std::sqrt(d)) / a >= 0.0f) return false;
    }
    float ahead[3];
    dtVmad(ahead, p, wanted, horizon);
    for (int i = 0; i < query.getObstacleSegmentCount(); ++i) {
        const dtObstacleSegment& wall = *query.getObstacleSegment(i);
        float t = 0.0f;
        if (dtDistancePtSegSqr2D(p, wall.p, wall.q, t) < dtSqr(agent.params.radius)) return false;
        float s = 0.0f, u = 0.0f;
        if (dtIntersectSegSeg2D(p, ahead, wall.p, wall.q, s, u)) return false;
    }
    return true;
}

}  // namespace

NavCrowd::NavCrowd(float maxAgentRadius, dtNavMeshQuery& query, const dtQueryFilter& filter)
    : query(query), filter(filter), maxAgentRadius(maxAgentRadius),
      placementExtents{maxAgentRadius * 2.0f, maxAgentRadius * 1.5f, maxAgentRadius * 2.0f},
      avoidance(dtAllocObstacleAvoidanceQuery()), pathScratch(kMaxPath) {
    if (!avoidance || !avoidance->init(kAvoidedCircles, kAvoidedSegments)) {
        throw std::runtime_error("NavCrowd: out of memory");
    }
    for (int i = 0; i < kAvoidanceQualities; ++i) {
        dtObstacleAvoidanceParams& params = avoidanceParams[i];
        params.velBias = 0.5f;
        params.weightDesVel = 2.0f;
        params.weightCurVel = 0.75f;
        params.weightSide = 0.75f;
        params.weightToi = 2.5f;
        params.horizTime = 2.5f;
        params.gridSize = 33;
        params.adaptiveDivs = kAdaptiveDivisions[i];
        params.adaptiveRings = kAdaptiveRings[i];
        params.adaptiveDepth = kAdaptiveDepths[i];
    }
}

NavCrowd::~NavCrowd() = default;

// --- agents ---

NavCrowd::Agent* NavCrowd::Find(int index) {
    // The index of a removed agent gives null only until Add uses the slot again; from then on it
    // names the new agent.
    if (index < 0 || static_cast<size_t>(index) >= agents.size()) return nullptr;
    Agent* agent = agents[static_cast<size_t>(index)].get();
    return agent->active ? agent : nullptr;
}

const NavCrowd::Agent* NavCrowd::Get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= agents.size()) return nullptr;
    const Agent* agent = agents[static_cast<size_t>(index)].get();
    return agent->active ? agent : nullptr;
}

int NavCrowd::Add(const float* position, const Params& params) {
    int index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<int>(agents.size());
        agents.push_back(std::make_unique<Agent>());
    }
    Agent& agent = *agents[static_cast<size_t>(index)];
    agent.params = params;
    float nearest[3];
    dtVcopy(nearest, position);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query.findNearestPoly(position, placementExtents, &filter, &ref, nearest))) {
        dtVcopy(nearest, position);
        ref = 0;
    }
    agent.corridor.reset(ref, nearest);
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyTime = 0.0f;
    agent.replanTime = 0.0f;
    agent.neighbourCount = 0;
    dtVset(agent.velocity, 0.0f, 0.0f, 0.0f);
    dtVset(agent.desiredVelocity, 0.0f, 0.0f, 0.0f);
    dtVset(agent.newVelocity, 0.0f, 0.0f, 0.0f);
    dtVset(agent.displacement, 0.0f, 0.0f, 0.0f);
    dtVcopy(agent.position, nearest);
    agent.desiredSpeed = 0.0f;
    agent.state = ref ? State::Walking : State::OffMesh;
    agent.target = Target::None;
    agent.targetRef = 0;
    dtVset(agent.targetPosition, 0.0f, 0.0f, 0.0f);
    agent.cornerCount = 0;
    agent.cornersStale = true;
    agent.cornersAge = 0.0f;
    agent.active = true;
    return index;
}

void NavCrowd::Remove(int index) {
    Agent* agent = Find(index);
    if (!agent) return;
    // The Agent itself stays allocated, so neighbour lists that still name this slot point at
    // valid memory until the next gathering. A second Remove finds nothing, which keeps the index
    // from entering freeSlots twice.
    agent->active = false;
    freeSlots.push_back(index);
}

void NavCrowd::SetParams(int index, const Params& params) {
    if (Agent* agent = Find(index)) agent->params = params;
}

// True means that the request was noted, not that a path exists. An agent off the mesh accepts it
// as well, but PlanPaths passes over it.
bool NavCrowd::RequestMoveTarget(int index, dtPolyRef ref, const float* position) {
    Agent* agent = Find(index);
    if (!agent || !ref) return false;
    agent->targetRef = ref;
    dtVcopy(agent->targetPosition, position);
    // The search waits for the next Update, so several requests in between cost one search, for
    // the last target.
    agent->target = Target::Requesting;
    return true;
}

// The target's polygon and position are kept, so the new search goes to the same place.
void NavCrowd::RequestReplan(Agent& agent) {
    agent.target = Target::Requesting;
}

bool NavCrowd::RequestMoveVelocity(int index, const float* velocity) {
    Agent* agent = Find(index);
    if (!agent) return false;
    agent->targetRef = 0;
    // For this kind of target targetPosition holds a velocity and not a point. HasPath is false
    // for it, which keeps the path stages from reading it as a place.
    dtVcopy(agent->targetPosition, velocity);
    agent->target = Target::Velocity;
    return true;
}

bool NavCrowd::ResetMoveTarget(int index) {
    Agent* agent = Find(index);
    if (!agent) return false;
    agent->targetRef = 0;
    dtVset(agent->targetPosition, 0.0f, 0.0f, 0.0f);
    // Steer skips agents without a target, so a desired velocity left here would keep the agent
    // walking.
    dtVset(agent->desiredVelocity, 0.0f, 0.0f, 0.0f);
    agent->target = Target::None;
    return true;
}

bool NavCrowd::Move(int index, const float* position) {
    Agent* agent = Find(index);
    if (!agent || agent->state != State::Walking) return false;
    // The corridor slides over the surface from the old place towards the new one, and walls can
    // stop it short. The agent therefore takes the corridor's position and not the one asked for,
    // which keeps the two equal.
    agent->corridor.movePosition(position, &query, &filter);
    dtVcopy(agent->position, agent->corridor.getPos());
    // The walls it keeps clear of were gathered around the old place.
    agent->boundary.reset();
    agent->cornersStale = true;
    return true;
}

// --- the update ---

void NavCrowd::Update(float dt) {
    CheckPaths(dt);
    // Comes right after the check, so a replan asked for there is served in the same update.
    PlanPaths();
    StraightenOneCorridor(dt);
    GatherSurroundings();
    FindCorners(dt);
    Steer();
    AvoidOthers();
    Integrate(dt);
    // Works with the neighbour lists gathered before Integrate, but with the positions after it.
    PushApart();
    // Must come last: integration and pushes pay no heed to walls or the mesh's edge.
    SlideAlongMesh();
}

// Polygons change only with the mesh, so paths are checked in full then and not every update.
void NavCrowd::CheckPaths(float dt) {
    // Read and cleared once, before the loop, so that every agent in this pass sees the same
    // answer.
    const bool changed = meshChanged;
    meshChanged = false;
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent)) continue;
        agent.replanTime += dt;
        bool replan = false;
        dtPolyRef agentRef = agent.corridor.getFirstPoly();
        float agentPosition[3];
        dtVcopy(agentPosition, agent.position);
        if (changed) {
            agent.boundary.reset();
            agent.cornersStale = true;
            if (!query.isValidPolyRef(agentRef, &filter)) {
                // The polygon it stood on is gone: it stands on the nearest one, if there is one.
                float nearest[3];
                dtVcopy(nearest, agentPosition);
                agentRef = 0;
                query.findNearestPoly(agent.position, placementExtents, &filter, &agentRef, nearest);
                dtVcopy(agentPosition, nearest);
                if (!agentRef) {
                    agent.corridor.reset(0, agentPosition);
                    agent.partial = false;
                    agent.state = State::OffMesh;
                    continue;
                }
                // This leaves a gap between the new first polygon and the end of the old path, so
                // an agent with a target needs a new plan.
                agent.corridor.fixPathStart(agentRef, agentPosition);
                dtVcopy(agent.position, agentPosition);
                replan = true;
            }
        }
        if (!HasPath(agent)) continue;
        if (changed && agent.target != Target::Failed) {
            // The target's polygon may vanish while the agent's own survives. The target then
            // moves to the nearest polygon, and the agent walks there instead.
            if (!query.isValidPolyRef(agent.targetRef, &filter)) {
                float nearest[3];
                dtVcopy(nearest, agent.targetPosition);
                agent.targetRef = 0;
                query.findNearestPoly(agent.targetPosition, placementExtents, &filter, &agent.targetRef, nearest);
                dtVcopy(agent.targetPosition, nearest);
                replan = true;
            }
            // Nothing is left near the target: the agent drops it and keeps only the polygon it
            // stands on.
            if (!agent.targetRef) {
                agent.corridor.reset(agentRef, agentPosition);
                agent.partial = false;
                agent.target = Target::None;
                continue;
            }
        }
        if (changed && !agent.corridor.isValid(agent.corridor.getPathCount(), &query, &filter)) replan = true;
        // A partial path of 6 polygons is searched again about once a second; one of 15 only after
        // the agent has walked it down to 9. A path that ends in the target's polygon is left
        // alone.
        if (agent.target == Target::Valid && agent.replanTime > kReplanDelay &&
            agent.corridor.getPathCount() < kShortPath && agent.corridor.getLastPoly() != agent.targetRef) {
            replan = true;
        }
        if (replan) RequestReplan(agent);
    }
}

// Paths are planned in full at once: a level's mesh is small, and agents ask rarely.
void NavCrowd::PlanPaths() {
    // One buffer serves all agents in turn, because setCorridor copies the polygons out of it.
    dtPolyRef* path = pathScratch.data();
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent) || agent.target != Target::Requesting) continue;
        const dtPolyRef start = agent.corridor.getFirstPoly();
        int count = 0;
        float reached[3];
        const dtStatus status = query.findPath(start, agent.targetRef, agent.position, agent.targetPosition, &filter,
                                               path, &count, kMaxPath);
        if (dtStatusFailed(status) || count == 0) {
            count = 0;
        } else if (path[count - 1] != agent.targetRef) {
            // The target cannot be reached: the path ends at the point nearest to it.
            if (dtStatusFailed(query.closestPointOnPoly(path[count - 1], agent.targetPosition, reached, nullptr))) count = 0;
        } else {
            dtVcopy(reached, agent.targetPosition);
        }
        if (count == 0) {
            // No way at all for now: it stays where it is and asks again later.
            dtVcopy(reached, agent.position);
            // A corridor of one polygon is shorter than kShortPath and ends short of the target,
            // which is what makes CheckPaths ask again after kReplanDelay.
            path[0] = start;
            count = 1;
        }
        agent.corridor.setCorridor(reached, path, count);
        agent.boundary.reset();
        agent.partial = path[count - 1] != agent.targetRef;
        agent.target = Target::Valid;
        agent.replanTime = 0.0f;
        agent.cornersStale = true;
    }
}

void NavCrowd::StraightenOneCorridor(float dt) {
    Agent* longest = nullptr;
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent) || !HasPath(agent)) continue;
        agent.topologyTime += dt;
        // Taking the longest wait gives each agent its turn. At 60 updates a second, 60 walking
        // agents with paths are each served about once a second, and 20 of them about every half
        // second.
        if (agent.topologyTime >= kTopologyPeriod && (!longest || agent.topologyTime > longest->topologyTime)) {
            longest = &agent;
        }
    }
    if (!longest) return;
    if (longest->corridor.optimizePathTopology(&query, &filter)) longest->cornersStale = true;
    // Reset even when nothing was straightened, or the same agent would be chosen again and hold
    // up the others.
    longest->topologyTime = 0.0f;
}

// Every active agent is a neighbour to the others, walking or not; the cells are as wide as the
// farthest any agent looks, so that a query covers at most three cells each way, and the near
// half of it two: few cells to look up where the crowd is thin, few agents where it is thick.
void NavCrowd::BuildGrid() {
    float reach = 0.0f;
    size_t active = 0;
    for (const auto& held : agents) {
        if (!held->active) continue;
        ++active;
        reach = std::max(reach, held->params.collisionQueryRange);
    }
    grid.cellSize = std::max(reach, 0.01f);
    unsigned buckets = 16;
    while (buckets < active * 2) buckets *= 2;
    grid.bucketMask = buckets - 1;
    grid.bucketStart.assign(buckets + 1, 0);
    grid.bucketOf.resize(agents.size());
    const float toCell = 1.0f / grid.cellSize;
    for (size_t i = 0; i < agents.size(); ++i) {
        const Agent& agent = *agents[i];
        if (!agent.active) continue;
        const unsigned bucket = grid.Bucket(CellOf(agent.position[0] * toCell), CellOf(agent.position[2] * toCell));
        grid.bucketOf[i] = bucket;
        ++grid.bucketStart[bucket + 1];
    }
    for (unsigned b = 0; b < buckets; ++b) grid.bucketStart[b + 1] += grid.bucketStart[b];
    grid.entries.resize(active);
    std::vector<int>& next = grid.bucketStart;  // filled from each bucket's start, then moved back
    for (size_t i = 0; i < agents.size(); ++i) {
        const Agent& agent = *agents[i];
        if (!agent.active) continue;
        GridEntry& entry = grid.entries[static_cast<size_t>(next[grid.bucketOf[i]]++)];
        dtVcopy(entry.position, agent.position);
        entry.height = agent.params.height;
        entry.cellX = CellOf(agent.position[0] * toCell);
        entry.cellZ = CellOf(agent.position[2] * toCell);
        entry.index = static_cast<int>(i);
    }
    for (unsigned b = buckets; b > 0; --b) next[b] = next[b - 1];
    next[0] = 0;
}

void NavCrowd::GatherSurroundings() {
    BuildGrid();
    for (size_t i = 0; i < agents.size(); ++i) {
        Agent& agent = *agents[i];
        if (!Walking(&agent)) continue;
        // The walls near it are gathered again once it has gone a quarter of its reach.
        const float range = agent.params.collisionQueryRange;
        if (Distance2DSquared(agent.position, agent.boundary.getCenter()) > (range * 0.25f) * (range * 0.25f)) {
            agent.boundary.update(agent.corridor.getFirstPoly(), agent.position, range, &query, &filter);
        }
        agent.neighbourCount = GatherNeighbours(agent, static_cast<int>(i), agent.neighbours);
    }
}

// The nearest agents within reach, nearest first, at most kMaxNeighbours of them; of two as near,
// the one in the lower slot. In a crowd they are all close by: the cells around the nearer half of
// the reach are looked through first, and the rest only when those do not hold a full list
// within that half (an agent in a cell not looked at is farther than that). The list is the same
// either way.
int NavCrowd::GatherNeighbours(const Agent& agent, int self, Neighbour* result) const {
    const float range = agent.params.collisionQueryRange;
    const float* p = agent.position;
    const float toCell = 1.0f / grid.cellSize;
    int count = 0;
    const auto lookThrough = [&](int x, int z) {
        const unsigned bucket = grid.Bucket(x, z);
        const int end = grid.bucketStart[bucket + 1];
        for (int e = grid.bucketStart[bucket]; e < end; ++e) {
            const GridEntry& other = grid.entries[static_cast<size_t>(e)];
            // A bucket may hold other cells too.
            if (other.cellX != x || other.cellZ != z || other.index == self) continue;
            float diff[3];
            dtVsub(diff, p, other.position);
            if (std::fabs(diff[1]) >= (agent.params.height + other.height) * 0.5f) continue;
            diff[1] = 0.0f;
            const float distanceSquared = dtVlenSqr(diff);
            if (distanceSquared > range * range) continue;
            // Insert in order; the farthest falls off the end of a full list.
            int at = count;
            while (at > 0 && (result[at - 1].distanceSquared > distanceSquared ||
                              (result[at - 1].distanceSquared == distanceSquared && result[at - 1].index > other.index)))
                --at;
            if (at >= kMaxNeighbours) continue;
            const int last = std::min(count, kMaxNeighbours - 1);
            for (int j = last; j > at; --j) result[j] = result[j - 1];
            result[at] = {other.index, distanceSquared};
            count = std::min(count + 1, kMaxNeighbours);
        }
    };
    const auto cell = [toCell](float v) { return CellOf(v * toCell); };
    // Only an agent that had a full list last time is likely to be in a crowd.
    int nearMinX = 1, nearMaxX = 0, nearMinZ = 1, nearMaxZ = 0;  // none yet
    if (agent.neighbourCount == kMaxNeighbours) {
        const float near = range * 0.5f;
        nearMinX = cell(p[0] - near), nearMaxX = cell(p[0] + near);
        nearMinZ = cell(p[2] - near), nearMaxZ = cell(p[2] + near);
        for (int z = nearMinZ; z <= nearMaxZ; ++z)
            for (int x = nearMinX; x <= nearMaxX; ++x) lookThrough(x, z);
        if (count == kMaxNeighbours && result[count - 1].distanceSquared <= near * near) return count;
    }
    const int minX = cell(p[0] - range), maxX = cell(p[0] + range);
    const int minZ = cell(p[2] - range), maxZ = cell(p[2] + range);
    for (int z = minZ; z <= maxZ; ++z) {
        for (int x = minX; x <= maxX; ++x) {
            if (x >= nearMinX && x <= nearMaxX && z >= nearMinZ && z <= nearMaxZ) continue;  // looked through
            lookThrough(x, z);
        }
    }
    return count;
}

void NavCrowd::FindCorners(float dt) {
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent) || !HasPath(agent)) continue;
        agent.cornersAge += dt;
        bool look = agent.cornersStale || agent.cornersAge >= kCornerRefresh || agent.cornerCount == 0;
        // The flags are read only when there is a corner, as an empty list has already set look.
        // If the first corner is the path's end no turn follows, and the regular refresh is
        // enough.
        if (!look && !(agent.cornerFlags[0] & DT_STRAIGHTPATH_END)) {
            // At a top speed of 3.5 and a radius of 0.6 this is max(1.75, 1.2) = 1.75.
            const float near = std::max(agent.params.maxSpeed * kCornerLookAhead, agent.params.radius * 2.0f);
            look = Distance2DSquared(agent.position, agent.corners) < near * near;
        }
        if (!look) continue;
        // Corners the agent already stands on are left out, so at its goal the list can be empty;
        // the steering direction is then zero and it stops.
        agent.cornerCount = agent.corridor.findCorners(agent.corners, agent.cornerFlags, agent.cornerPolys, kMaxCorners,
                                                       &query, &filter);
        agent.cornersStale = false;
        agent.cornersAge = 0.0f;
    }
}

void NavCrowd::Steer() {
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent) || agent.target == Target::None) continue;
        float wanted[3] = {0.0f, 0.0f, 0.0f};
        if (agent.target == Target::Velocity) {
            dtVcopy(wanted, agent.targetPosition);
            // The requested speed is taken as it is, without a cap at maxSpeed; it also bounds the
            // velocities that avoidance samples.
            agent.desiredSpeed = dtVlen(agent.targetPosition);
        } else {
            SmoothSteerDirection(agent, wanted);
            // It slows down over the last two radii of its path.
            const float slowDown = agent.params.radius * 2.0f;
            // With a radius of 0.5 the agent slows over the last 1.0, and at 0.25 from the goal it
            // wants a quarter of its speed. The radius must be above zero, as it divides here.
            const float speedScale = DistanceToGoal(agent, slowDown) / slowDown;
            agent.desiredSpeed = agent.params.maxSpeed;
            dtVscale(wanted, wanted, agent.desiredSpeed * speedScale);
        }
        // A negative avoidance turns off both this separation and the velocity sampling in
        // AvoidOthers.
        if (agent.params.avoidance >= 0) {
            // Away from the neighbours, the more the nearer.
            const float separation = agent.params.collisionQueryRange;
            float weight = 0.0f;
            float away[3] = {0.0f, 0.0f, 0.0f};
            for (int j = 0; j < agent.neighbourCount; ++j) {
                const Agent& other = *agents[static_cast<size_t>(agent.neighbours[j].index)];
                float diff[3];
                dtVsub(diff, agent.position, other.position);
                diff[1] = 0.0f;
                const float distanceSquared = dtVlenSqr(diff);
                // Two agents on the same spot have no direction between them, and dividing by
                // their distance would fail; PushApart deals with that case.
                if (distanceSquared < 0.00001f || distanceSquared > separation * separation) continue;
                const float distance = std::sqrt(distanceSquared);
                // The weight falls from separationWeight close by to zero at the edge: at half the
                // reach it is 1 - 0.25 = 0.75 of it. Dividing by the distance below turns diff
                // into a unit vector.
                const float w = agent.params.separationWeight * (1.0f - dtSqr(distance / separation));
                dtVmad(away, away, diff, w / distance);
                weight += 1.0f;
            }
            if (weight > 0.0001f) {
                dtVmad(wanted, wanted, away, 1.0f / weight);
                const float speedSquared = dtVlenSqr(wanted);
                const float desiredSquared = dtSqr(agent.desiredSpeed);
                // The factor is a ratio of squares, so the result ends below desiredSpeed: a speed
                // of 4 against a desired 3 becomes 4 * 9 / 16 = 2.25.
                if (speedSquared > desiredSquared) dtVscale(wanted, wanted, desiredSquared / speedSquared);
            }
        }
        dtVcopy(agent.desiredVelocity, wanted);
    }
}

void NavCrowd::AvoidOthers() {
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent)) continue;
        if (agent.params.avoidance < 0) {
            dtVcopy(agent.newVelocity, agent.desiredVelocity);
            continue;
        }
        avoidance->reset();
        for (int j = 0; j < agent.neighbourCount; ++j) {
            const Agent& other = *agents[static_cast<size_t>(agent.neighbours[j].index)];
            avoidance->addCircle(other.position, other.params.radius, other.velocity, other.desiredVelocity);
        }
        for (int j = 0; j < agent.boundary.getSegmentCount(); ++j) {
            const float* s = agent.boundary.getSegment(j);
            // Only the walls it faces.
            if (dtTriArea2D(agent.position, s, s + 3) < 0.0f) continue;
            avoidance->addSegment(s, s + 3);
        }
        if (avoidance->getObstacleCircleCount() == 0 && avoidance->getObstacleSegmentCount() == 0) {
            // Nothing to keep clear of: it walks as it wants to.
            dtVcopy(agent.newVelocity, agent.desiredVelocity);
            continue;
        }
        const dtObstacleAvoidanceParams& params = avoidanceParams[std::min(agent.params.avoidance, kAvoidanceQualities - 1)];
        // A crowd walking one way mostly has its way clear; the samples around it are only needed
        // where something is in it.
        if (WayIsClear(*avoidance, agent, agent.desiredVelocity, params.horizTime)) {
            dtVcopy(agent.newVelocity, agent.desiredVelocity);
            continue;
        }
        avoidance->sampleVelocityAdaptive(agent.position, agent.params.radius, agent.desiredSpeed, agent.velocity,
                                          agent.desiredVelocity, agent.newVelocity, &params, nullptr);
    }
}

void NavCrowd::Integrate(float dt) {
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent)) continue;
        // It reaches the new velocity no faster than its acceleration allows.
        const float maxDelta = agent.params.maxAcceleration * dt;
        float change[3];
        dtVsub(change, agent.newVelocity, agent.velocity);
        const float length = dtVlen(change);
        // With an acceleration of 8 and a step of 0.1 s the velocity changes by at most 0.8, in
        // any direction, so braking and turning are limited as well.
        if (length > maxDelta) dtVscale(change, change, maxDelta / length);
        dtVadd(agent.velocity, agent.velocity, change);
        // A tiny remainder is set to zero, so that a standing agent keeps its exact position and
        // SlideAlongMesh can skip it.
        if (dtVlen(agent.velocity) > 0.0001f) {
            dtVmad(agent.position, agent.position, agent.velocity, dt);
        } else {
            dtVset(agent.velocity, 0.0f, 0.0f, 0.0f);
        }
    }
}

void NavCrowd::PushApart() {
    for (int pass = 0; pass < kPushPasses; ++pass) {
        for (size_t i = 0; i < agents.size(); ++i) {
            Agent& agent = *agents[i];
            if (!Walking(&agent)) continue;
            // Cleared in each pass, because it is added to the position again every time.
            dtVset(agent.displacement, 0.0f, 0.0f, 0.0f);
            float weight = 0.0f;
            for (int j = 0; j < agent.neighbourCount; ++j) {
                const int otherIndex = agent.neighbours[j].index;
                const Agent& other = *agents[static_cast<size_t>(otherIndex)];
                float diff[3];
                dtVsub(diff, agent.position, other.position);
                diff[1] = 0.0f;
                const float reach = agent.params.radius + other.params.radius;
                // Still squared here, so that the root is taken only for agents that do overlap.
                float distance = dtVlenSqr(diff);
                if (distance > reach * reach) continue;
                distance = std::sqrt(distance);
                float push;
                if (distance < 0.0001f) {
                    // On top of each other: each goes off to another side of the way it wants to go.
                    if (static_cast<int>(i) > otherIndex) {
                        dtVset(diff, -agent.desiredVelocity[2], 0.0f, agent.desiredVelocity[0]);
                    } else {
                        dtVset(diff, agent.desiredVelocity[2], 0.0f, -agent.desiredVelocity[0]);
                    }
                    push = 0.01f;
                } else {
                    // Dividing by the distance makes diff a unit vector; the rest is half the
                    // overlap times kPushShare.
                    push = (1.0f / distance) * ((reach - distance) * 0.5f) * kPushShare;
                }
                dtVmad(agent.displacement, agent.displacement, diff, push);
                weight += 1.0f;
            }
            // The mean and not the sum, so that an agent among many is not thrown far by one pass.
            if (weight > 0.0001f) dtVscale(agent.displacement, agent.displacement, 1.0f / weight);
        }
        // Applied only once all displacements are known; moving agents at once would make the
        // result depend on their order.
        for (const auto& held : agents) {
            Agent& agent = *held;
            if (Walking(&agent)) dtVadd(agent.position, agent.position, agent.displacement);
        }
    }
}

void NavCrowd::SlideAlongMesh() {
    for (const auto& held : agents) {
        Agent& agent = *held;
        if (!Walking(&agent)) continue;
        const float* at = agent.corridor.getPos();
        // An agent that has not moved at all is spared the mesh query.
        if (agent.position[0] != at[0] || agent.position[1] != at[1] || agent.position[2] != at[2]) {
            const dtPolyRef was = agent.corridor.getFirstPoly();
            // Moves the corridor's start along with the agent and stops at walls; the position
            // read back lies on the mesh.
            agent.corridor.movePosition(agent.position, &query, &filter);
            dtVcopy(agent.position, agent.corridor.getPos());
            // In another polygon the corridor ahead has changed, so the old corners may no longer
            // fit it.
            if (agent.corridor.getFirstPoly() != was) agent.cornersStale = true;
        }
        // Without a path the corridor is only the polygon it stands on.
        if (!HasPath(agent)) {
            // Otherwise the polygons walked through would pile up as a path back to where the
            // agent began.
            agent.corridor.reset(agent.corridor.getFirstPoly(), agent.position);
            agent.partial = false;
        }
    }
}

}  // namespace Engine
