#pragma once
// The base of interactive UI controls (buttons, sliders): an interactable flag, and tint states
// applied to a target graphic: normal, highlighted (pointer over), pressed, selected, disabled.
// The event system also keeps, for each control, since when it has been showing (active, and no
// canvas above it hidden): a control that has only just appeared takes no press.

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
    // Unscaled seconds since start at which the control began to show, as the event system last
    // saw it at a frame's begin; negative while it is not showing (or not yet seen).
    double ShowingSince() const { return showingSince; }

    void Awake() override { ApplyTint(); }
    // Joins the controls the event system watches.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void ApplyTint();
    Graphic* Target() const;

private:
    friend class EventSystem;
    void Unwatch();

    bool interactable = true;
    double showingSince = -1.0;
    bool pointerDown = false;
    bool pointerInside = false;
};

}  // namespace Engine
