#pragma once
// A light at its game object's transform, shining along its +Z. The renderer lights the scene
// with the first enabled directional light and the first enabled spotlight it finds.

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace Engine {

enum class LightType { Directional, Spot };

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;   // 0 ... 8
    float range = 20.0f;      // spotlight: world units where it has faded to nothing
    float spotAngle = 40.0f;  // spotlight: full cone angle, degrees
};

}  // namespace Engine
