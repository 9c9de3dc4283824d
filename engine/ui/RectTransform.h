#pragma once
// A UI rectangle: laid out by minimum and maximum anchors (fractions of the parent's rectangle)
// and by offsets from them: the minimum offset (left, bottom) and the maximum offset (right, top).
// The renderer of the UI reads it; until then it is plain layout data on a game object.

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace Engine {

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 offsetMin{0.0f, 0.0f};
    glm::vec2 offsetMax{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    // Position of the pivot relative to the anchors' reference point.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Size beyond the anchors' span.
    glm::vec2 SizeDelta() const { return offsetMax - offsetMin; }
    void SetSizeDelta(glm::vec2 size);
};

}  // namespace Engine
