/*
 * Writes the offsets of a UI rectangle edge by edge; Stretch sets the anchors, then clears all
 * four offsets.
 */
#include "game/core/RectExtensions.h"

namespace Tolvane::Core::RectExtensions {

void SetLeft(Engine::RectTransform& rect, float left) { rect.offsetMin.x = left; }
// Negated so that a positive value moves the edge inwards: 10 gives an offsetMax.x of -10.
void SetRight(Engine::RectTransform& rect, float right) { rect.offsetMax.x = -right; }
void SetTop(Engine::RectTransform& rect, float top) { rect.offsetMax.y = -top; }
void SetBottom(Engine::RectTransform& rect, float bottom) { rect.offsetMin.y = bottom; }

void Stretch(Engine::RectTransform& rect) {
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    SetLeft(rect, 0.0f);
    SetRight(rect, 0.0f);
    SetTop(rect, 0.0f);
    SetBottom(rect, 0.0f);
}

}  // namespace Tolvane::Core::RectExtensions
