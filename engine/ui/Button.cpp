#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Hold the event object: a handler may swap it while it is raised.
    const std::shared_ptr<ButtonClickedEvent> event = onClick;
    event->Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace Engine
