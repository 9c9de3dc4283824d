#pragma once
// How one sub-mesh looks: a colour, an optional texture, and whether light and fog touch it.
// A MeshRenderer owns its materials by value, so tinting one renderer never tints another.

#include "engine/render/Texture.h"
#include "engine/ui/Color.h"

#include <memory>
#include <string>

namespace Engine {

struct Material {
    std::string name;
    Color color{};
    std::shared_ptr<Texture> texture;  // none: plain colour
    bool unlit = false;                // ignores the lights (still fogged)
    bool transparent = false;          // blended by alpha, drawn after the opaque objects
    Color emission{0.0f, 0.0f, 0.0f, 0.0f};  // added after lighting (glows at night)
};

}  // namespace Engine
