#pragma once
// An obstacle that carves its shape out of the navigation mesh while it is enabled on an active
// object, so agents plan around it (the barrier around the tower). Sizes are in the object's own
// units and follow its scale; the hole is widened by the radius the mesh was built for.
//
// It carves where its object stands; moved or turned, it carves again once it has gone further
// than MoveThreshold or turned more than a degree. Changes take effect at the next agent update.

#include "engine/core/Component.h"
#include "engine/nav/NavTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class NavMeshObstacle final : public Component {
public:
    static constexpr float kMoveThreshold = 0.1f;  // m

    // An upright cylinder (radius and height) or a box turned with the object (size).
    NavObstacleShape Shape() const { return shape; }
    void SetShape(NavObstacleShape value);
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    glm::vec3 Size() const { return size; }  // full lengths along the object's axes
    void SetSize(glm::vec3 value);

    NavObstacleId Id() const { return id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    // The obstacle as the world takes it, from the transform as it is now.
    NavObstacleDef WorldDef() const;
    void ShapeChanged();

    NavObstacleShape shape = NavObstacleShape::Cylinder;
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 size{1.0f};

    NavObstacleId id{};
    NavObstacleDef carved;  // as last given to the world
};

}  // namespace Engine
