#pragma once
// A slider: a value between minValue and maxValue, shown by a fill rectangle (its right anchor
// follows the value) and an optional handle; dragging it (while interactable) sets the value
// from the pointer's place along its own rectangle.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider final : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float Value() const { return value; }
    // Clamps (and rounds, with wholeNumbers) `newValue`, updates the fill and raises
    // OnValueChanged when the stored value changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    void SetMinValue(float minimum) { minValue = minimum; SetValue(value); }
    void SetMaxValue(float maximum) { maxValue = maximum; SetValue(value); }
    // 0 ... 1 between the limits.
    float NormalizedValue() const;

    Event<float> OnValueChanged;

    void Awake() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);
    float value = 0.0f;
};

}  // namespace Engine
