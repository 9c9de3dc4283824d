#pragma once
// A box collider, `Size` long along the object's own axes (full lengths, not half).

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    glm::vec3 Size() const { return size; }
    // In the object's units; sizes of 0 or less are taken as tiny.
    void SetSize(glm::vec3 value);

protected:
    ColliderShape ScaledShape(glm::vec3 scale) const override;

private:
    glm::vec3 size{1.0f};
};

}  // namespace Engine
