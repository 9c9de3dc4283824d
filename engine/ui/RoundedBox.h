#pragma once
// A rectangle with rounded corners as triangles: a fan over its inside and a thin ring around its
// edge that fades to clear, so the curve stays smooth without multisampling. Its colour may run
// from `top` to `bottom` (a face lit from above). Points are placed in the rectangle's own space
// and mapped through `toDrawSpace`; `feather` is the width of the fading ring in the same units
// (about one pixel).

#include "engine/render/Texture.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

#include <glm/mat4x4.hpp>

namespace Engine {

struct RoundedBox {
    UIRect rect;
    float radius = 0.0f;  // clamped to half the shorter side
    Color top{};
    Color bottom{};
    float feather = 1.0f;

    void Populate(UIDrawList& list, const glm::mat4& toDrawSpace) const;
};

}  // namespace Engine
