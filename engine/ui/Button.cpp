#include "engine/ui/Button.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
struct AnyClickState {
    ButtonClickedEvent event;
};
}  // namespace

ButtonClickedEvent& Button::AnyClick(Runtime& runtime) { return runtime.Global<AnyClickState>().event; }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Hold the event object: a handler may swap it while it is raised.
    const std::shared_ptr<ButtonClickedEvent> event = onClick;
    AnyClick(GetRuntime()).Raise();
    event->Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace Engine
