#pragma once
// Camera-facing sprites drawn by the renderer: particles and similar effects. A component that
// implements SpriteSource is asked once per rendered frame for its sprites (while it is enabled
// and its object active); headless nobody asks.

#include "engine/ui/Color.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

struct Sprite {
    glm::vec3 position{0.0f};  // world space
    float size = 1.0f;         // world units across
    Color color{};
    float rotation = 0.0f;     // degrees about the view direction
};

class SpriteSource {
public:
    virtual ~SpriteSource() = default;
    // Appends this frame's sprites to `out`.
    virtual void CollectSprites(std::vector<Sprite>& out) const = 0;
};

}  // namespace Engine
