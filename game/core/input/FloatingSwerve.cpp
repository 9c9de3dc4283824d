#include "game/core/input/FloatingSwerve.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Tolvane::Core {

void FloatingSwerve::OnMouseButton() {
    // Read from the mouse even on touch devices, as the drag has always been read here.
    SetMousePosition(Engine::Input::Of(GetRuntime()).MousePosition());
    const glm::vec2 direction = Direction(MousePosition() - AnchorPosition());
    const float excess = std::max(glm::length(AnchorPosition() - MousePosition()) - Size, 0.0f);
    SetAnchorPosition(AnchorPosition() + direction * excess);
    OnSwerve.Raise();
}

}  // namespace Tolvane::Core
