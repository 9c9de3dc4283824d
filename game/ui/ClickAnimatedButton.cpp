/*
 * Shifts a container on pointer down and restores it on pointer up, both from the position saved
 * in Awake.
 */
#include "game/ui/ClickAnimatedButton.h"

void ClickAnimatedButton::Awake() {
    if (container) initialContainerPosition = container->AnchoredPosition();
}

void ClickAnimatedButton::OnPointerDown(const Engine::PointerEventData&) {
    if (!container || !button || !button->IsInteractable()) return;
    // Measured from the saved position, so repeated presses do not add up: (10, 50) with offset 30
    // gives (10, 20).
    container->SetAnchoredPosition(initialContainerPosition + glm::vec2{0.0f, -1.0f} * offset);
}

void ClickAnimatedButton::OnPointerUp(const Engine::PointerEventData&) {
    // The button is not consulted, so one disabled during the press still comes back up.
    if (container) container->SetAnchoredPosition(initialContainerPosition);
}
