#include "engine/ui/RectTransform.h"

namespace Engine {

glm::vec2 RectTransform::AnchoredPosition() const { return offsetMin + SizeDelta() * pivot; }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec2 size = SizeDelta();
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    const glm::vec2 position = AnchoredPosition();
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

}  // namespace Engine
