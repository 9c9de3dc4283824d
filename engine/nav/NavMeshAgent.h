#pragma once
// An agent that walks its object over the navigation mesh, avoiding other agents, turning to face
// where it goes. Enabling the component places it at the mesh point nearest to its transform;
// disabling it takes it off.
//
// Settings may be changed at any time. The operations that steer (SetDestination, Move, ResetPath)
// need an enabled agent on the mesh, Warp an enabled one; otherwise they log an error and do
// nothing.

#include "engine/core/Component.h"
#include "engine/nav/NavTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class NavMeshAgent final : public Component {
public:
    float Speed() const { return params.speed; }
    void SetSpeed(float value);                       // m/s
    float Acceleration() const { return params.acceleration; }
    void SetAcceleration(float value);                // m/s²
    float AngularSpeed() const { return params.angularSpeed; }
    void SetAngularSpeed(float value);                // degrees/s
    float Radius() const { return params.radius; }
    void SetRadius(float value);                      // m
    float Height() const { return params.height; }
    void SetHeight(float value);                      // m
    ObstacleAvoidance ObstacleAvoidanceType() const { return params.avoidance; }
    void SetObstacleAvoidanceType(ObstacleAvoidance value);

    // A stopped agent halts where it is and keeps its destination for when it goes on.
    bool IsStopped() const { return stopped; }
    void SetIsStopped(bool value);

    // Sends the agent to the mesh point nearest to `destination`; false when there is none.
    bool SetDestination(glm::vec3 destination);
    // Where it was last sent, or its own position without a destination.
    glm::vec3 Destination() const;
    bool HasPath() const;
    void ResetPath();
    // Shifts the agent by `offset` at once, along the mesh, keeping its destination.
    void Move(glm::vec3 offset);
    // Puts the agent at the mesh point nearest to `position`; false when there is none near.
    bool Warp(glm::vec3 position);

    // m/s, as it moved in the last frame.
    glm::vec3 Velocity() const;
    bool IsOnNavMesh() const;
    NavAgentId Id() const { return id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    bool Usable(const char* operation) const;
    void PushParams();

    NavAgentParams params;
    bool stopped = false;
    glm::vec3 destination{0.0f};

    NavAgentId id{};
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
