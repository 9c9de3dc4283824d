#pragma once
// Takes over a button's clicks: once activated, the button raises this component's onClick
// instead of its own click event. Deactivation does not give the old event back.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

#include <memory>

class ButtonOnClickOverrider : public Engine::Component {
public:
    // Designer values.
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<Engine::ButtonClickedEvent> onClick = std::make_shared<Engine::ButtonClickedEvent>();

    // Puts onClick in place of the button's click event.
    void OnEnable() override;
};
