#pragma once
// An on/off switch of the settings panel bound to a shared boolean (sound on, haptics on). The
// knob sits right of the centre and the background takes activeColor while on; left and
// disabledColor while off. Every refresh, also the one at creation, raises the event of the
// state shown.

#include "game/ui/UIElement.h"

#include "game/core/data/VariableReference.h"

#include "engine/core/Event.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class SettingOption final : public UIElement {
public:
    // Designer values.
    Tolvane::Core::BoolReference variable;
    Engine::Event<> onTurnedOn;
    Engine::Event<> onTurnedOff;
    Engine::Ref<Engine::Image> toggleBack;
    Engine::Ref<Engine::RectTransform> toggle;
    float moveDistanceFromCenter = 45.0f;  // canvas units
    Engine::Color activeColor{};
    Engine::Color disabledColor{};

    // Takes the variable's value and refreshes.
    void Awake() override;
    // Inverts the state, writes it to the variable, refreshes.
    void Toggle();

    // The state shown.
    bool Open() const { return open; }

private:
    void Refresh();

    bool open = true;
};
