#pragma once
// A push button: a click (press and release over it, while interactable) raises the click event.
//
// The click event is an object of its own that can be swapped for another (SetOnClick), so that
// a component can take over what the button's clicks do; the old object and its handlers stay
// with whoever holds them. Every click of every button is also told to the runtime's AnyClick,
// for what belongs to all buttons alike (a click sound).

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace Engine {

class Runtime;

using ButtonClickedEvent = Event<>;

class Button final : public Selectable, public IPointerClickHandler {
public:
    // The event raised on every click.
    ButtonClickedEvent& OnClick() { return *onClick; }
    const std::shared_ptr<ButtonClickedEvent>& OnClickObject() const { return onClick; }
    // Replaces the click event object; null is ignored.
    void SetOnClick(std::shared_ptr<ButtonClickedEvent> event) {
        if (event) onClick = std::move(event);
    }
    // A click from code, as if the player had tapped (ignored when not interactable).
    void Press();
    // Raised for every click of any button of `runtime`, just before that button's own event.
    static ButtonClickedEvent& AnyClick(Runtime& runtime);

    void OnPointerClick(const PointerEventData& data) override;

private:
    std::shared_ptr<ButtonClickedEvent> onClick = std::make_shared<ButtonClickedEvent>();
};

}  // namespace Engine
