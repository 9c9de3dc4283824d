#pragma once
// A capsule collider along one of the object's axes (`Direction`, Y by default). `Height` runs end
// to end, caps included; a height under twice the radius gives a sphere.

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleAxis Direction() const { return direction; }
    void SetDirection(CapsuleAxis value);

protected:
    ColliderShape ScaledShape(glm::vec3 scale) const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;
};

}  // namespace Engine
