/*
 * Keeps the agents and obstacles of one navigation world in slot arrays that outlive the mesh and
 * the crowd, which are replaced as a pair. A handle is an index plus a generation, and lookups by
 * handle compare both before touching a slot. Build gets rasterised layers from memory, disk or a
 * fresh rasterisation, makes a mesh of them and installs it, which carves the obstacles and places
 * the agents again. Obstacle edits only queue work on the mesh; Update applies it, replans the
 * agents with destinations, steps the crowd, then copies positions and velocities back into the
 * slots.
 */
#include "engine/nav/NavWorld.h"

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshImpl.h"

#include <DetourCommon.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// How many recent builds keep their rasterised layers: a campaign cycles through a few levels.
constexpr size_t kCachedBuilds = 4;
bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// Wrapping skips 0, so a slot never carries generation 0: 4294967295 is followed by 1.
uint32_t NextGeneration(uint32_t generation) {
    return generation == std::numeric_limits<uint32_t>::max() ? 1 : generation + 1;
}

// FNV-1a over the bytes of everything a build depends on.
struct Hasher {
    uint64_t value = 0xcbf29ce484222325ULL;
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The product wraps modulo 2^64, and the XOR must come before the multiplication for this
        // to be the 1a variant.
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ULL;
    }
    // Hashes the bit pattern, so 0.0 and -0.0 give different keys although they compare equal.
    void Float(float v) { Bytes(&v, sizeof v); }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
};

// Hashed field by field, so padding bytes in the structs cannot leak into the key. The key alone
// decides whether old layers are reused: a setting that changes the rasterised result but is left
// out here would make Build return layers made with another value.
uint64_t BuildKey(const NavGeometry& geometry, const NavMeshSettings& s) {
    Hasher h;
    for (const float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                          s.edgeMaxError}) {
        h.Float(v);
    }
    h.Int(s.tileSize);
    h.Int(s.maxObstacles);
    // Each count goes in before its data, so the key also depends on where the vertices end and
    // the indices begin.
    h.Int(static_cast<int64_t>(geometry.vertices.size()));
    for (const glm::vec3 v : geometry.vertices) {
        h.Float(v.x);
        h.Float(v.y);
        h.Float(v.z);
    }
    h.Int(static_cast<int64_t>(geometry.indices.size()));
    // An empty vector may return a null data pointer, so it is skipped; the zero count is already
    // hashed.
    if (!geometry.indices.empty()) h.Bytes(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
    return h.value;
}

// NaN and infinity are refused along with negative values. A speed of 0 is allowed, while radius
// and height must be positive.
void CheckAgentParams(const NavAgentParams& p) {
    const auto atLeastZero = [](float v) { return Finite(v) && v >= 0.0f; };
    if (!atLeastZero(p.speed) || !atLeastZero(p.acceleration) || !atLeastZero(p.angularSpeed) ||
        !(Finite(p.radius) && p.radius > 0.0f) || !(Finite(p.height) && p.height > 0.0f)) {
        throw std::invalid_argument("NavWorld: agent speed, acceleration and angular speed must be >= 0, "
                                    "radius and height > 0");
    }
}

// Only the sizes the shape uses are checked: radius and height for a cylinder, the half extents
// for anything else.
void CheckObstacle(const NavObstacleDef& d) {
    const auto positive = [](float v) { return Finite(v) && v > 0.0f; };
    const bool ok = Finite(d.centre) && Finite(d.yawDegrees) &&
                    (d.shape == NavObstacleShape::Cylinder
                         ? positive(d.radius) && positive(d.height)
                         : positive(d.halfExtents.x) && positive(d.halfExtents.y) && positive(d.halfExtents.z));
    if (!ok) throw std::invalid_argument("NavWorld: obstacle sizes must be > 0 and its pose finite");
}

NavCrowd::Params ToCrowd(const NavAgentParams& p) {
    NavCrowd::Params c;
    c.radius = p.radius;
    c.height = p.height;
    c.maxAcceleration = p.acceleration;
    c.maxSpeed = p.speed;
    // The range grows with the agent: a radius of 0.5 looks 4 units around for neighbours.
    c.collisionQueryRange = p.radius * 8.0f;
    c.separationWeight = 2.0f;
    // None becomes -1 and each other value moves down by one, so an enumerator of value 1 selects
    // 0.
    c.avoidance = p.avoidance == ObstacleAvoidance::None ? -1 : static_cast<int>(p.avoidance) - 1;
    return c;
}

// The signed difference from angle `from` to angle `to`, degrees, within -180 to 180.
float AngleDelta(float from, float to) {
    // fmod keeps the sign of its first argument and stays below 360 in size, so one correction is
    // enough. From 170 to -170 the remainder is -340, which becomes a turn of 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

struct AgentSlot {
    uint32_t generation = 1;
    bool alive = false;
    // Index into the current crowd only, -1 while the agent has no entry there. It has to be reset
    // whenever the crowd is destroyed.
    int crowdIndex = -1;
    NavAgentParams params;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float yaw = 0.0f;  // degrees; 0 faces +Z
    bool hasDestination = false;
    glm::vec3 destination{0.0f};  // as asked for, so it can be found again on a changed mesh
    glm::vec3 goal{0.0f};         // the point on the mesh it walks to
    dtPolyRef goalRef = 0;
    // Set by HoldAtGoal when the agent is told to hold, cleared by Steer whenever a new target is
    // requested.
    bool arrived = false;
    bool stopped = false;
};

struct ObstacleSlot {
    uint32_t generation = 1;
    bool alive = false;
    NavObstacleDef def;
    // 0 means not carved into the current mesh; Carve relies on this to know that there is work to
    // do.
    dtObstacleRef ref = 0;
};

}  // namespace

struct NavWorld::Impl {
    NavWorldSettings settings;
    // The crowd refers to the mesh, so it is declared after it and goes first.
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;
    uint64_t meshVersion = 0;  // changes whenever the polygons do

    std::vector<std::pair<uint64_t, std::shared_ptr<const NavMeshLayers>>> cache;  // newest last
    bool lastBuildCached = false;
    bool lastBuildLoaded = false;
    std::filesystem::path cacheFolder;

    std::vector<AgentSlot> agents;
    // Indices of dead slots, reused last in, first out. The slot arrays never shrink, so the
    // number of live agents is counted separately.
    std::vector<uint32_t> freeAgents;
    int agentCount = 0;
    std::vector<ObstacleSlot> obstacles;
    std::vector<uint32_t> freeObstacles;

    // Most agents are sent to the same point; its place on the mesh is found once per mesh.
    struct {
        bool valid = false;
        // Comparing this with the current version makes an entry from an older mesh stale by
        // itself, so nothing has to clear it.
        uint64_t meshVersion = 0;
        glm::vec3 asked{0.0f};
        dtPolyRef ref = 0;
        glm::vec3 onMesh{0.0f};
    } lastDestination;

    // The pointer leads into a vector that grows when agents are added, so it must not be kept
    // across an AddAgent.
    AgentSlot* Find(NavAgentId id) {
        if (id.index >= agents.size()) return nullptr;
        AgentSlot& slot = agents[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    ObstacleSlot* Find(NavObstacleId id) {
        if (id.index >= obstacles.size()) return nullptr;
        ObstacleSlot& slot = obstacles[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }

    const NavCrowd::Agent* CrowdAgent(const AgentSlot& slot) const {
        return crowd && slot.crowdIndex >= 0 ? crowd->Get(slot.crowdIndex) : nullptr;
    }

    bool OnMesh(const AgentSlot& slot) const {
        const NavCrowd::Agent* agent = CrowdAgent(slot);
        return agent && agent->state != NavCrowd::State::OffMesh;
    }

    // Where on the mesh an agent sent to `point` walks to.
    bool FindDestination(glm::vec3 point, dtPolyRef& ref, glm::vec3& onMesh) {
        // The point must match exactly. A search that found nothing is remembered too, with ref 0,
        // and fails again here without another search.
        if (lastDestination.valid && lastDestination.meshVersion == meshVersion && lastDestination.asked == point) {
            ref = lastDestination.ref;
            onMesh = lastDestination.onMesh;
            return ref != 0;
        }
        const float centre[3] = {point.x, point.y, point.z};
        // Half sizes of a box, not a radius: 16 m each way horizontally but only 4 m up and down.
        // Towards a corner of the box the reach is therefore about 22.6 m.
        const float halfExtents[3] = {kDestinationReach, 4.0f, kDestinationReach};
        float nearest[3] = {point.x, point.y, point.z};
        ref = 0;
        // Success is read from the reference, not from the returned status, which is why ref is
        // set to 0 first.
        mesh->impl->query->findNearestPoly(centre, halfExtents, &mesh->impl->filter, &ref, nearest);
        onMesh = {nearest[0], nearest[1], nearest[2]};
        lastDestination = {true, meshVersion, point, ref, onMesh};
        return ref != 0;
    }

    // Hands the agent's plans to the crowd: walk to its destination, halt, or stand.
    bool Steer(AgentSlot& slot) {
        // The plans stay in the slot when this fails, so they can be sent once the agent is placed
        // on a mesh.
        if (!OnMesh(slot)) return false;
        // Tested before the destination, so an agent given a destination while stopped stores it
        // but stays put.
        if (slot.stopped) {
            const float zero[3] = {0.0f, 0.0f, 0.0f};
            return crowd->RequestMoveVelocity(slot.crowdIndex, zero);
        }
        if (!slot.hasDestination) return crowd->ResetMoveTarget(slot.crowdIndex);
        dtPolyRef ref = 0;
        glm::vec3 onMesh;
        // Failing here leaves the previous goal and the crowd's present target untouched.
        if (!FindDestination(slot.destination, ref, onMesh)) return false;
        // A destination off the mesh is reached at the mesh's edge. Right at the edge the walls an
        // avoiding agent keeps clear of would never let it settle, so it aims a little inside.
        const glm::vec2 off(onMesh.x - slot.destination.x, onMesh.z - slot.destination.z);
        const float offLength = glm::length(off);
        // Only horizontal distance counts, so a height difference alone moves nothing. The
        // threshold also keeps the division below away from zero.
        if (offLength > 1e-3f) {
            // The offset runs from the asked point to the mesh point, so going further along it
            // leads inwards. Asked for x = 10 with the edge at x = 7 and a radius of 0.5, the step
            // is -0.75 and the candidate lies at x = 6.25.
            const glm::vec2 inward = off / offLength * (slot.params.radius * 1.5f);
            const float candidate[3] = {onMesh.x + inward.x, onMesh.y, onMesh.z + inward.y};
            const float extents[3] = {slot.params.radius, 1.0f, slot.params.radius};
            dtPolyRef insideRef = 0;
            float inside[3];
            mesh->impl->query->findNearestPoly(candidate, extents, &mesh->impl->filter, &insideRef, inside);
            // If there is no mesh around the candidate, as on a very narrow strip, the edge point
            // stays the goal.
            if (insideRef != 0) {
                ref = insideRef;
                onMesh = {inside[0], inside[1], inside[2]};
            }
        }
        // Kept so that HoldAtGoal can measure the distance and resume the walk without searching
        // the mesh again.
        slot.goal = onMesh;
        slot.goalRef = ref;
        slot.arrived = false;
        const float target[3] = {onMesh.x, onMesh.y, onMesh.z};
        return crowd->RequestMoveTarget(slot.crowdIndex, ref, target);
    }

    // An agent at its goal holds still instead of jostling for the last centimetres; pushed away
    // from it, it walks back.
    void HoldAtGoal(AgentSlot& slot, const NavCrowd::Agent& agent) {
        if (!slot.hasDestination || slot.stopped) return;
        // Height is left out, so a vertical offset between agent and goal cannot keep it from
        // arriving.
        const float distance = glm::distance(glm::vec2(slot.position.x, slot.position.z), glm::vec2(slot.goal.x, slot.goal.z));
        // The two distances differ on purpose, so an agent at the border does not flip between
        // holding and walking. With a radius of 0.5 it holds within 0.5 of the goal and sets off
        // again only beyond 1.5.
        if (!slot.arrived && agent.target == NavCrowd::Target::Valid && distance <= slot.params.radius) {
            const float zero[3] = {0.0f, 0.0f, 0.0f};
            crowd->RequestMoveVelocity(slot.crowdIndex, zero);
            slot.arrived = true;
        } else if (slot.arrived && distance > slot.params.radius * 3.0f) {
            const float target[3] = {slot.goal.x, slot.goal.y, slot.goal.z};
            crowd->RequestMoveTarget(slot.crowdIndex, slot.goalRef, target);
            slot.arrived = false;
        }
    }

    // Any earlier crowd entry must be gone before this call, because its index is overwritten
    // here. Without a crowd the slot simply keeps its position and index -1.
    void PlaceInCrowd(AgentSlot& slot) {
        slot.crowdIndex = -1;
        if (!crowd) return;
        const float position[3] = {slot.position.x, slot.position.y, slot.position.z};
        slot.crowdIndex = crowd->Add(position, ToCrowd(slot.params));
        // The crowd may have moved the agent onto the mesh, so the slot takes over the position it
        // actually got.
        if (const NavCrowd::Agent* agent = CrowdAgent(slot)) {
            slot.position = {agent->position[0], agent->position[1], agent->position[2]};
        }
        slot.velocity = glm::vec3(0.0f);
    }

    // Does nothing for an obstacle already carved or disabled, so it can be called repeatedly. If
    // the mesh gives back 0, the obstacle stays pending and Update tries again. The polygons
    // change only in ApplyChanges.
    void Carve(ObstacleSlot& slot) {
        if (slot.ref != 0 || !slot.def.enabled || !mesh) return;
        slot.ref = mesh->impl->AddObstacle(slot.def);
    }

    void Uncarve(ObstacleSlot& slot) {
        if (slot.ref == 0) return;
        if (mesh) mesh->impl->RemoveObstacle(slot.ref);
        // Cleared even without a mesh, so that a later Carve is not skipped.
        slot.ref = 0;
    }

    void SetupCrowd() {
        crowd = std::make_unique<NavCrowd>(settings.maxAgentRadius, *mesh->impl->query, mesh->impl->filter);
    }

    void Install(std::unique_ptr<NavMesh> next) {
        // The old crowd refers to the old mesh's query and filter, so it has to go before the mesh
        // is replaced.
        crowd.reset();
        mesh = std::move(next);
        ++meshVersion;
        SetupCrowd();
        for (ObstacleSlot& slot : obstacles) {
            // The old reference belonged to the replaced mesh; left in place, it would make Carve
            // skip this obstacle.
            slot.ref = 0;
            if (slot.alive) Carve(slot);
        }
        // Holes are cut before the agents are placed, so agents and their goals are looked up on
        // the carved mesh.
        if (mesh->impl->ApplyChanges()) ++meshVersion;
        PlaceAllAgents();
    }

    // Every agent placed in the crowd where it stands and sent on its way again.
    void PlaceAllAgents() {
        for (AgentSlot& slot : agents) {
            if (!slot.alive) continue;
            PlaceInCrowd(slot);
            // The result is ignored: an agent that cannot be steered now keeps its destination for
            // a later attempt.
            Steer(slot);
        }
    }

    void Update(float dt) {
        if (!mesh) return;
        for (ObstacleSlot& slot : obstacles) {
            if (slot.alive) Carve(slot);  // retries obstacles the mesh had no room for
        }
        if (mesh->impl->ApplyChanges()) {
            ++meshVersion;
            // The crowd learns of the change before any agent asks it for a new target on the
            // changed mesh.
            crowd->MeshChanged();
            for (AgentSlot& slot : agents) {
                // Stopped agents are passed over because SetStopped steers them afresh when they
                // are released.
                if (slot.alive && slot.hasDestination && !slot.stopped) Steer(slot);
            }
        }
        // Written as a negation so that NaN is caught as well; the second test catches infinity.
        // Obstacle changes are already applied by now.
        if (!(dt > 0.0f) || !Finite(dt)) return;
        crowd->Update(dt);
        for (AgentSlot& slot : agents) {
            const NavCrowd::Agent* agent = slot.alive ? CrowdAgent(slot) : nullptr;
            if (!agent) continue;
            slot.position = {agent->position[0], agent->position[1], agent->position[2]};
            slot.velocity = {agent->velocity[0], agent->velocity[1], agent->velocity[2]};
            const float flatSpeedSquared = slot.velocity.x * slot.velocity.x + slot.velocity.z * slot.velocity.z;
            // At 0.01 m/s or slower the direction of motion means little, so the agent keeps
            // facing as it did.
            if (flatSpeedSquared > 1e-4f) {
                // With x first, the angle is 0 along +Z and 90 along +X, matching the meaning of
                // yaw.
                const float wanted = glm::degrees(std::atan2(slot.velocity.x, slot.velocity.z));
                const float turn = slot.params.angularSpeed * dt;
                // Turns the short way, by at most one step. At 120 degrees per second and dt =
                // 0.05 the limit is 6, so going from 170 towards -170 gives 176. The limit is
                // never negative, as clamp requires, because the parameters were checked and dt is
                // positive.
                slot.yaw += std::clamp(AngleDelta(slot.yaw, wanted), -turn, turn);
                // Brings the sum back within -180 to 180, so 184 becomes -176.
                slot.yaw = AngleDelta(0.0f, slot.yaw);
            }
            // Runs after the copy above because it measures from the slot's new position.
            HoldAtGoal(slot, *agent);
        }
    }
};

NavWorld::NavWorld(const NavWorldSettings& settings) : impl(std::make_unique<Impl>()) {
    if (settings.maxAgents < 1 || !Finite(settings.maxAgentRadius) || settings.maxAgentRadius <= 0.0f) {
        throw std::invalid_argument("NavWorld: room for at least one agent and a positive agent radius are needed");
    }
    impl->settings = settings;
}

NavWorld::~NavWorld() = default;

// --- The mesh ---

bool NavWorld::Build(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error) {
    const uint64_t key = BuildKey(geometry, settings);
    auto& cache = impl->cache;
    std::shared_ptr<const NavMeshLayers> layers;
    const auto cached = std::find_if(cache.begin(), cache.end(), [key](const auto& entry) { return entry.first == key; });
    bool wasCached = cached != cache.end();
    bool wasLoaded = false;
    // An empty path means there is no cache folder and turns off both the load and the save below.
    const std::filesystem::path file =
        impl->cacheFolder.empty() ? std::filesystem::path{} : NavMeshCache::FileOf(impl->cacheFolder, key);
    if (wasCached) {
        layers = cached->second;
        // Taken out here and appended again further down, so a reused build counts as the newest
        // and the least recently used one is dropped. The layers were copied to a shared pointer
        // first, so they survive the erase.
        cache.erase(cached);
    } else if (!file.empty() && (layers = NavMeshCache::Load(file, key, settings))) {
        // Layers from disk count as cached as well as loaded.
        wasCached = wasLoaded = true;
    }
    std::unique_ptr<NavMesh> mesh = layers ? NavMesh::Create(layers, error) : nullptr;
    if (!mesh && wasLoaded) {
        // Layers that read well but make no mesh (written by another version of the builder):
        // built anew, below, and written again.
        wasCached = wasLoaded = false;
    }
    if (!mesh) {
        layers = NavMesh::Rasterize(geometry, settings, error);
        // The current mesh is still in place at this point, as Install runs only once a new one
        // exists.
        if (!layers) return false;
        mesh = NavMesh::Create(layers, error);
        if (!mesh) return false;
        // A cache that cannot be written costs the next process a build, nothing more.
        std::string ignored;
        if (!file.empty()) NavMeshCache::Save(file, key, *layers, ignored);
    }
    cache.emplace_back(key, layers);
    // One entry was added at most, so removing the front one restores the limit.
    if (cache.size() > kCachedBuilds) cache.erase(cache.begin());

    impl->Install(std::move(mesh));
    impl->lastBuildCached = wasCached;
    impl->lastBuildLoaded = wasLoaded;
    return true;
}

bool NavWorld::LastBuildWasCached() const { return impl->lastBuildCached; }

bool NavWorld::LastBuildWasLoaded() const { return impl->lastBuildLoaded; }

void NavWorld::SetCacheFolder(std::filesystem::path folder) { impl->cacheFolder = std::move(folder); }

void NavWorld::ClearMesh() {
    // Same order as in Install: the crowd goes before the mesh it refers to.
    impl->crowd.reset();
    impl->mesh.reset();
    // Keeps a destination remembered from the dropped mesh from being matched later.
    ++impl->meshVersion;
    // Position, destination and the stopped flag stay, which is what lets the next Install put
    // each agent back and send it on.
    for (AgentSlot& slot : impl->agents) {
        slot.crowdIndex = -1;
        slot.velocity = glm::vec3(0.0f);
    }
    for (ObstacleSlot& slot : impl->obstacles) slot.ref = 0;
}

// The pointer stays valid only until the next successful Build or ClearMesh.
const NavMesh* NavWorld::Mesh() const { return impl->mesh.get(); }

std::optional<glm::vec3> NavWorld::SamplePosition(glm::vec3 point, float maxDistance) const {
    return impl->mesh ? impl->mesh->SamplePosition(point, maxDistance) : std::nullopt;
}

// --- Obstacles ---

NavObstacleId NavWorld::AddObstacle(const NavObstacleDef& def) {
    // Checked before a slot is taken, so a throw leaves the world unchanged.
    CheckObstacle(def);
    uint32_t index;
    if (!impl->freeObstacles.empty()) {
        index = impl->freeObstacles.back();
        impl->freeObstacles.pop_back();
    } else {
        index = static_cast<uint32_t>(impl->obstacles.size());
        impl->obstacles.emplace_back();
    }
    ObstacleSlot& slot = impl->obstacles[index];
    slot.alive = true;
    slot.def = def;
    slot.ref = 0;
    impl->Carve(slot);
    // The handle is valid even if nothing was carved; IsObstacleCarving tells the difference.
    return {index, slot.generation};
}

void NavWorld::RemoveObstacle(NavObstacleId id) {
    ObstacleSlot* slot = impl->Find(id);
    if (!slot) return;
    impl->Uncarve(*slot);
    slot->alive = false;
    // Changed on removal rather than on reuse, so old handles fail at once and still fail when the
    // slot has a new owner.
    slot->generation = NextGeneration(slot->generation);
    impl->freeObstacles.push_back(id.index);
}

bool NavWorld::ObstacleExists(NavObstacleId id) const { return impl->Find(id) != nullptr; }

bool NavWorld::SetObstacleEnabled(NavObstacleId id, bool enabled) {
    ObstacleSlot* slot = impl->Find(id);
    if (!slot) return false;
    slot->def.enabled = enabled;
    if (enabled) {
        impl->Carve(*slot);
    } else {
        impl->Uncarve(*slot);
    }
    return true;
}

bool NavWorld::IsObstacleEnabled(NavObstacleId id) const {
    const ObstacleSlot* slot = impl->Find(id);
    return slot && slot->def.enabled;
}

bool NavWorld::SetObstaclePose(NavObstacleId id, glm::vec3 centre, float yawDegrees) {
    const ObstacleSlot* slot = impl->Find(id);
    if (!slot) return false;
    NavObstacleDef def = slot->def;
    def.centre = centre;
    def.yawDegrees = yawDegrees;
    // The pose is checked there, so a value that is not finite throws, though only for a live
    // handle.
    return SetObstacleDef(id, def);
}

bool NavWorld::SetObstacleDef(NavObstacleId id, const NavObstacleDef& def) {
    // Checked before the handle, so a malformed definition throws even when the handle is stale.
    CheckObstacle(def);
    ObstacleSlot* slot = impl->Find(id);
    if (!slot) return false;
    const NavObstacleDef& old = slot->def;
    const bool same = old.shape == def.shape && old.centre == def.centre && old.radius == def.radius &&
                      old.height == def.height && old.halfExtents == def.halfExtents &&
                      old.yawDegrees == def.yawDegrees && old.enabled == def.enabled;
    // Setting the same values again, as a caller may do every frame, neither carves anew nor makes
    // agents replan.
    if (same) return true;
    // The old shape must be released first, since Carve skips an obstacle that still has a
    // reference.
    impl->Uncarve(*slot);
    slot->def = def;
    impl->Carve(*slot);
    return true;
}

bool NavWorld::IsObstacleCarving(NavObstacleId id) const {
    const ObstacleSlot* slot = impl->Find(id);
    return slot && slot->ref != 0;
}

// --- Agents ---

NavAgentId NavWorld::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    CheckAgentParams(params);
    if (!Finite(position)) throw std::invalid_argument("NavWorld::AddAgent: the position must be finite");
    // The cap counts live agents, not slots, so removing one makes room again.
    if (impl->agentCount >= impl->settings.maxAgents) return {};
    uint32_t index;
    if (!impl->freeAgents.empty()) {
        index = impl->freeAgents.back();
        impl->freeAgents.pop_back();
    } else {
        index = static_cast<uint32_t>(impl->agents.size());
        impl->agents.emplace_back();
    }
    AgentSlot& slot = impl->agents[index];
    // Saved across the reset. Starting again from 1 would let handles of earlier owners match this
    // slot.
    const uint32_t generation = slot.generation;
    slot = AgentSlot{};
    slot.generation = generation;
    slot.alive = true;
    slot.params = params;
    slot.position = position;
    // Without a mesh, or too far from it, the agent still exists and its handle is returned; it
    // just stays off the mesh.
    impl->PlaceInCrowd(slot);
    ++impl->agentCount;
    return {index, generation};
}

void NavWorld::RemoveAgent(NavAgentId id) {
    AgentSlot* slot = impl->Find(id);
    if (!slot) return;
    if (impl->crowd && slot->crowdIndex >= 0) impl->crowd->Remove(slot->crowdIndex);
    slot->crowdIndex = -1;
    slot->alive = false;
    slot->generation = NextGeneration(slot->generation);
    impl->freeAgents.push_back(id.index);
    --impl->agentCount;
}

bool NavWorld::AgentExists(NavAgentId id) const { return impl->Find(id) != nullptr; }

bool NavWorld::IsAgentOnNavMesh(NavAgentId id) const {
    const AgentSlot* slot = impl->Find(id);
    return slot && impl->OnMesh(*slot);
}

int NavWorld::AgentCount() const { return impl->agentCount; }

bool NavWorld::SetAgentParams(NavAgentId id, const NavAgentParams& params) {
    CheckAgentParams(params);
    AgentSlot* slot = impl->Find(id);
    if (!slot) return false;
    slot->params = params;
    // Arrival distances use the new radius from the next Update, but the goal's inward offset is
    // recomputed only at the next Steer.
    if (impl->CrowdAgent(*slot)) impl->crowd->SetParams(slot->crowdIndex, ToCrowd(params));
    return true;
}

NavAgentParams NavWorld::AgentParams(NavAgentId id) const {
    const AgentSlot* slot = impl->Find(id);
    return slot ? slot->params : NavAgentParams{};
}

bool NavWorld::SetDestination(NavAgentId id, glm::vec3 destination) {
    AgentSlot* slot = impl->Find(id);
    if (!slot || !Finite(destination) || !impl->OnMesh(*slot)) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    // Looked up before anything is stored, so a failure keeps the old destination. Steer asks for
    // the same point again and gets the remembered answer.
    if (!impl->FindDestination(destination, ref, onMesh)) return false;
    slot->hasDestination = true;
    slot->destination = destination;
    return impl->Steer(*slot);
}

bool NavWorld::ResetPath(NavAgentId id) {
    AgentSlot* slot = impl->Find(id);
    if (!slot) return false;
    slot->hasDestination = false;
    // A stopped agent already has a zero velocity request, so it is left alone.
    if (impl->OnMesh(*slot) && !slot->stopped) impl->crowd->ResetMoveTarget(slot->crowdIndex);
    return true;
}

bool NavWorld::HasDestination(NavAgentId id) const {
    const AgentSlot* slot = impl->Find(id);
    return slot && slot->hasDestination;
}

bool NavWorld::SetStopped(NavAgentId id, bool stopped) {
    AgentSlot* slot = impl->Find(id);
    if (!slot) return false;
    // Returning early keeps repeated calls from requesting a new path each time.
    if (slot->stopped == stopped) return true;
    slot->stopped = stopped;
    // On release this plans afresh from the stored destination, or clears the target if there is
    // none. Off the mesh only the flag changes.
    impl->Steer(*slot);
    return true;
}

bool NavWorld::IsStopped(NavAgentId id) const {
    const AgentSlot* slot = impl->Find(id);
    return slot && slot->stopped;
}

bool NavWorld::Move(NavAgentId id, glm::vec3 offset) {
    AgentSlot* slot = impl->Find(id);
    if (!slot || !Finite(offset) || !impl->OnMesh(*slot)) return false;
    const NavCrowd::Agent* agent = impl->CrowdAgent(*slot);
    const float target[3] = {agent->position[0] + offset.x, agent->position[1] + offset.y, agent->position[2] + offset.z};
    impl->crowd->Move(slot->crowdIndex, target);
    // Read back from the crowd's agent, since the move may have ended short of the target at an
    // edge.
    slot->position = {agent->position[0], agent->position[1], agent->position[2]};
    return true;
}

bool NavWorld::Warp(NavAgentId id, glm::vec3 position) {
    AgentSlot* slot = impl->Find(id);
    if (!slot) return false;
    if (!Finite(position)) throw std::invalid_argument("NavWorld::Warp: the position must be finite");
    // The old entry is removed first; PlaceInCrowd overwrites the index, and the entry would
    // otherwise linger in the crowd.
    if (impl->crowd && slot->crowdIndex >= 0) impl->crowd->Remove(slot->crowdIndex);
    slot->position = position;
    impl->PlaceInCrowd(*slot);
    // The path from the old place no longer fits, so the destination or the halt is requested
    // again for the new entry.
    impl->Steer(*slot);
    return impl->OnMesh(*slot);
}

glm::vec3 NavWorld::AgentPosition(NavAgentId id) const {
    const AgentSlot* slot = impl->Find(id);
    return slot ? slot->position : glm::vec3(0.0f);
}

glm::vec3 NavWorld::AgentVelocity(NavAgentId id) const {
    const AgentSlot* slot = impl->Find(id);
    return slot ? slot->velocity : glm::vec3(0.0f);
}

glm::quat NavWorld::AgentRotation(NavAgentId id) const {
    const AgentSlot* slot = impl->Find(id);
    if (!slot) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(glm::radians(slot->yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

bool NavWorld::SetAgentRotation(NavAgentId id, glm::quat rotation) {
    AgentSlot* slot = impl->Find(id);
    if (!slot) return false;
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // A forward vector pointing straight up or down has no heading, so the yaw stays as it was and
    // the call still succeeds.
    if (!Finite(forward) || forward.x * forward.x + forward.z * forward.z < 1e-10f) return true;
    // The inverse of AgentRotation, with the same axes as in Update. A moving agent turns back
    // towards its motion from the next Update on.
    slot->yaw = glm::degrees(std::atan2(forward.x, forward.z));
    return true;
}

// --- Time ---

void NavWorld::Update(float dt) { impl->Update(dt); }

}  // namespace Engine
