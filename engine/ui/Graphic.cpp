/*
 * Supplies what drawing and hit testing ask of a graphic: its final colour, the pixel scale of its
 * root canvas, and whether a screen point lies in its rectangle. The instance test gathers the
 * rectangle, matrix and camera, then passes them to the static test, which a caller holding its
 * own placement can use directly. Both carry the point back into the rectangle's own space, so
 * rotation and scale need no case of their own.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
}

float Graphic::PixelsPerUnit() const {
    const RectTransform* rect = GetRectTransform();
    const Canvas* root = rect ? rect->GetRootCanvas() : nullptr;
    // The floor keeps the result above zero even when the canvas reports a scale of 0.
    return root ? std::max(root->ScaleFactor(), 0.05f) : 1.0f;
}

bool Graphic::ContainsScreenPoint(glm::vec2 screen) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return false;
    const Canvas* root = rect->GetRootCanvas();
    const glm::mat4 toDraw = rect->LocalToDrawSpace();
    const bool worldSpace = root && root->renderMode == CanvasRenderMode::WorldSpace;
    const Camera* camera = !worldSpace ? nullptr : root->worldCamera ? root->worldCamera : Camera::Main(GetRuntime());
    return RectContainsScreenPoint(screen, rect->GetRect(), toDraw, worldSpace, camera);
}

bool Graphic::RectContainsScreenPoint(glm::vec2 screen, const UIRect& rect, const glm::mat4& toDraw, bool worldSpace,
                                      const Camera* camera) {
    glm::vec2 local;
    if (worldSpace) {
        if (!camera) return false;
        // Where the pointer's ray meets the rectangle's plane, in the rectangle's own space.
        const Ray ray = camera->ScreenPointToRay(screen);
        const glm::mat4 toLocal = glm::inverse(toDraw);
        const glm::vec3 origin = glm::vec3{toLocal * glm::vec4{ray.origin, 1.0f}};
        // The zero in w keeps the matrix's translation out of the direction.
        const glm::vec3 direction = glm::vec3{toLocal * glm::vec4{ray.direction, 0.0f}};
        if (std::abs(direction.z) < 1e-8f) return false;
        // Solves origin.z + t * direction.z = 0: an origin at z -10 with direction z 2 gives t =
        // 5. A negative t means the plane lies behind the ray's start.
        const float t = -origin.z / direction.z;
        if (t < 0.0f) return false;
        local = glm::vec2{origin + direction * t};
    } else {
        local = glm::vec2{glm::inverse(toDraw) * glm::vec4{screen, 0.0f, 1.0f}};
    }
    return rect.Contains(local);
}

}  // namespace Engine
