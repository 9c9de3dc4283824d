#include "game/ui/ScreenPlacement.h"

#include "engine/core/Transform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace ScreenPlacement {
namespace {

// The parent's own space to draw space, or identity for a rectangle without a rectangle parent.
glm::mat4 ParentToDrawSpace(const Engine::RectTransform& rect) {
    const Engine::Transform* parent = rect.GetTransform().Parent();
    const auto* parentRect = parent ? parent->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    return parentRect ? parentRect->LocalToDrawSpace() : glm::mat4{1.0f};
}

}  // namespace

glm::vec2 ScreenPosition(const Engine::RectTransform& rect) {
    const glm::vec4 point = ParentToDrawSpace(rect) * glm::vec4{rect.LocalPosition(), 0.0f, 1.0f};
    return {point.x, point.y};
}

void PlaceAtScreen(Engine::RectTransform& rect, glm::vec2 screen) {
    const glm::vec4 local = glm::inverse(ParentToDrawSpace(rect)) * glm::vec4{screen, 0.0f, 1.0f};
    rect.SetLocalPosition({local.x, local.y});
}

}  // namespace ScreenPlacement
