#pragma once
// A sphere collider. Its radius grows with the largest of the object's three scales.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    // In the object's units; sizes of 0 or less are taken as a tiny sphere.
    void SetRadius(float value);

protected:
    ColliderShape ScaledShape(glm::vec3 scale) const override;

private:
    float radius = 0.5f;
};

}  // namespace Engine
