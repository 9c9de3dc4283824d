#pragma once
// The pressed look of a button: while the pointer is down on an interactive button its container
// sinks by `offset` canvas units; on release it comes back to where it was when created.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

class ClickAnimatedButton : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    // Designer values.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> container;
    float offset = 30.0f;

    // Remembers the container's anchored position.
    void Awake() override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;

    glm::vec2 InitialContainerPosition() const { return initialContainerPosition; }

private:
    glm::vec2 initialContainerPosition{0.0f};
};
