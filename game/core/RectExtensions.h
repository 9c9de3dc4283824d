#pragma once
// Edge setters for UI rectangles, in pixels from the anchors.

#include "engine/ui/RectTransform.h"

namespace Tolvane::Core::RectExtensions {

void SetLeft(Engine::RectTransform& rect, float left);
void SetRight(Engine::RectTransform& rect, float right);
void SetTop(Engine::RectTransform& rect, float top);
void SetBottom(Engine::RectTransform& rect, float bottom);
// Anchors to the parent's corners with no offsets: the rectangle fills its parent.
void Stretch(Engine::RectTransform& rect);

}  // namespace Tolvane::Core::RectExtensions
