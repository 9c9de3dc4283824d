#pragma once
// The base of interactive UI controls (buttons, sliders): an interactable flag, and tint states
// applied to a target graphic: normal, highlighted (pointer over), pressed, selected, disabled.

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    ColorBlock colors;
    // The graphic tinted by the state; none: the first graphic on this object.
    Graphic* targetGraphic = nullptr;

    bool IsInteractable() const { return interactable; }
    // A control that is not interactable ignores the pointer and shows the disabled tint.
    void SetInteractable(bool value);
    State CurrentState() const;
    bool IsPressed() const { return pointerDown && interactable; }

    void Awake() override { ApplyTint(); }
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void ApplyTint();
    Graphic* Target() const;

private:
    bool interactable = true;
    bool pointerDown = false;
    bool pointerInside = false;
};

}  // namespace Engine
