/*
 * Turns a control's flags and the event system's current selection into one state, and writes that
 * state's tint and look to a graphic. The pointer handlers, SetInteractable and the enable and
 * disable hooks change their flags first and call ApplyTint last, because the state is worked out
 * afresh from the flags on each call. Code that changes a flag without that call leaves the old
 * look showing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

Graphic* Selectable::Target() const { return targetGraphic ? targetGraphic : GetGameObject().GetComponent<Graphic>(); }

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) {
        // Without this, a control disabled in mid-press would show as pressed when made
        // interactable again.
        pointerDown = false;
        if (EventSystem* events = GetRuntime().GetSystem<EventSystem>(); events && events->CurrentSelectedGameObject() == &GetGameObject())
            events->SetSelectedGameObject(nullptr);
    }
    ApplyTint();
}

// The order of the tests is the priority: a selected control under the pointer gives Pressed while
// held, Highlighted after release, and Selected once the pointer leaves.
Selectable::State Selectable::CurrentState() const {
    if (!interactable) return State::Disabled;
    if (pointerDown) return State::Pressed;
    if (pointerInside) return State::Highlighted;
    const EventSystem* events = GetRuntime().GetSystem<EventSystem>();
    if (events && events->CurrentSelectedGameObject() == &GetGameObject()) return State::Selected;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* target = Target();
    if (!target) return;
    const State state = CurrentState();
    // Highlighted and Selected share the Normal look, so only their tints set them apart.
    target->stateLook = state == State::Pressed    ? Graphic::StateLook::Pressed
                        : state == State::Disabled ? Graphic::StateLook::Disabled
                                                   : Graphic::StateLook::Normal;
    switch (state) {
        case State::Normal: target->stateTint = colors.normalColor; break;
        case State::Highlighted: target->stateTint = colors.highlightedColor; break;
        case State::Pressed: target->stateTint = colors.pressedColor; break;
        case State::Selected: target->stateTint = colors.selectedColor; break;
        case State::Disabled: target->stateTint = colors.disabledColor; break;
    }
}

void Selectable::OnEnable() {
    ApplyTint();
    EventSystem::Of(GetRuntime()).Watch(*this);
}

void Selectable::OnDisable() {
    Unwatch();
    pointerDown = false;
    pointerInside = false;
    ApplyTint();
}

void Selectable::OnDestroy() { Unwatch(); }

void Selectable::Unwatch() {
    showingSince = -1.0;
    if (EventSystem* events = GetRuntime().GetSystem<EventSystem>()) events->Unwatch(*this);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    pointerDown = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown = false;
    ApplyTint();
}

// Recorded even while not interactable, so enabling the control under a resting pointer highlights
// it at once.
void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside = false;
    ApplyTint();
}

}  // namespace Engine
