/*
 * Holds an agent's settings on the component and passes steering on to the NavWorld, which does
 * the walking. A setter checks its value, stores it and pushes the whole parameter set, but the
 * push happens only while there is a handle, so a disabled agent just remembers. Steering calls
 * first ask Usable whether the world has the agent on a mesh; the getters fall back to a neutral
 * answer without a handle. Registering and unregistering happen in OnEnable and OnDisable.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

// Infinity would pass the comparison alone, hence the finite test. The world throws on the values
// these two helpers refuse, so checking here turns an exception into a logged error.
bool AtLeastZero(float value) { return std::isfinite(value) && value >= 0.0f; }
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

void NavMeshAgent::PushParams() {
    if (!id.IsNull()) NavigationSystem::Of(GetRuntime()).World().SetAgentParams(id, params);
}

void NavMeshAgent::SetSpeed(float value) {
    if (!AtLeastZero(value)) return Log::Error(*this, "NavMeshAgent: speed must be 0 or more");
    params.speed = value;
    PushParams();
}

void NavMeshAgent::SetAcceleration(float value) {
    if (!AtLeastZero(value)) return Log::Error(*this, "NavMeshAgent: acceleration must be 0 or more");
    params.acceleration = value;
    PushParams();
}

void NavMeshAgent::SetAngularSpeed(float value) {
    if (!AtLeastZero(value)) return Log::Error(*this, "NavMeshAgent: angular speed must be 0 or more");
    params.angularSpeed = value;
    PushParams();
}

void NavMeshAgent::SetRadius(float value) {
    if (!Positive(value)) return Log::Error(*this, "NavMeshAgent: radius must be greater than 0");
    params.radius = value;
    PushParams();
}

void NavMeshAgent::SetHeight(float value) {
    if (!Positive(value)) return Log::Error(*this, "NavMeshAgent: height must be greater than 0");
    params.height = value;
    PushParams();
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidance value) {
    params.avoidance = value;
    PushParams();
}

void NavMeshAgent::SetIsStopped(bool value) {
    stopped = value;
    if (!id.IsNull()) NavigationSystem::Of(GetRuntime()).World().SetStopped(id, value);
}

bool NavMeshAgent::Usable(const char* operation) const {
    if (!id.IsNull() && NavigationSystem::Of(GetRuntime()).World().IsAgentOnNavMesh(id)) return true;
    Log::Error(*this, std::string(operation) + " can only be called on an enabled agent that is on a navigation mesh");
    return false;
}

bool NavMeshAgent::SetDestination(glm::vec3 value) {
    if (!Usable("SetDestination")) return false;
    if (!NavigationSystem::Of(GetRuntime()).World().SetDestination(id, value)) return false;
    // Stored only once the world has accepted it, and as asked for rather than as moved onto the
    // mesh.
    destination = value;
    return true;
}

// The stored point outlives ResetPath, so HasPath decides whether it still counts.
glm::vec3 NavMeshAgent::Destination() const { return HasPath() ? destination : GetTransform().Position(); }

bool NavMeshAgent::HasPath() const {
    return !id.IsNull() && NavigationSystem::Of(GetRuntime()).World().HasDestination(id);
}

void NavMeshAgent::ResetPath() {
    if (Usable("ResetPath")) NavigationSystem::Of(GetRuntime()).World().ResetPath(id);
}

void NavMeshAgent::Move(glm::vec3 offset) {
    if (Usable("Move")) NavigationSystem::Of(GetRuntime()).World().Move(id, offset);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    // Asks less than Usable does: an agent that is off the mesh may be warped back onto it.
    if (id.IsNull()) {
        Log::Error(*this, "Warp can only be called on an enabled agent");
        return false;
    }
    // The world's Warp throws on a position that is not finite, so it is refused beforehand.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    return NavigationSystem::Of(GetRuntime()).World().Warp(id, position);
}

glm::vec3 NavMeshAgent::Velocity() const {
    return id.IsNull() ? glm::vec3(0.0f) : NavigationSystem::Of(GetRuntime()).World().AgentVelocity(id);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return !id.IsNull() && NavigationSystem::Of(GetRuntime()).World().IsAgentOnNavMesh(id);
}

void NavMeshAgent::OnEnable() { NavigationSystem::Of(GetRuntime()).Register(*this); }

void NavMeshAgent::OnDisable() { NavigationSystem::Of(GetRuntime()).Unregister(*this); }

}  // namespace Engine
