/*
 * Keeps one clamped value and shows it by moving the anchors of the fill and the handle. A pointer
 * press or drag is turned into a fraction of the slider's width, then into a value that goes
 * through SetValue, the one path here that raises OnValueChanged.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::Awake() {
    Selectable::Awake();
    value = Clamped(value);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // The limits are sorted because std::clamp needs low <= high, and minValue may be the larger.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: from 10 to 0, a value of 7.5 gives
    // 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Clamped(newValue);
    UpdateVisuals();
}

void Slider::SetValue(float newValue) {
    const float clamped = Clamped(newValue);
    const bool changed = clamped != value;
    value = clamped;
    // Runs even for an unchanged value, since a moved limit changes the fraction shown. Listeners
    // are called last and find value and anchors up to date.
    UpdateVisuals();
    if (changed) OnValueChanged.Raise(value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, fillRect->anchorMin.y};
        fillRect->anchorMax = {t, fillRect->anchorMax.y};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, handleRect->anchorMin.y};
        handleRect->anchorMax = {t, handleRect->anchorMax.y};
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const glm::vec4 local = glm::inverse(rect->LocalToDrawSpace()) * glm::vec4{data.position, 0.0f, 1.0f};
    const UIRect r = rect->GetRect();
    if (r.size.x <= 0.0f) return;
    // Own space has its origin at the pivot, hence the subtraction: in a rectangle 200 wide with a
    // central pivot, local x 50 gives (50 + 100) / 200 = 0.75.
    const float t = std::clamp((local.x - r.min.x) / r.size.x, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data); }

}  // namespace Engine
