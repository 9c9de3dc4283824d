#pragma once
// A collider shaped like a mesh, taken as the convex hull of the mesh's points (the only kind the
// game uses: the tower's falling pieces). Without points it stays out of the physics world.

#include "engine/physics/Collider.h"

#include <span>
#include <vector>

namespace Engine {

class MeshCollider final : public Collider {
public:
    // The mesh's points in the object's own space.
    void SetPoints(std::span<const glm::vec3> points);
    const std::vector<glm::vec3>& Points() const { return points; }
    // Whether the hull has a point to be made of.
    bool HasShape() const override { return !points.empty(); }

protected:
    ColliderShape ScaledShape(glm::vec3 scale) const override;

private:
    std::vector<glm::vec3> points;
};

}  // namespace Engine
