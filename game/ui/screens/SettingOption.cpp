/*
 * Mirrors a shared boolean in a knob's place, a background colour and an event; the variable is
 * read once, in Awake, and later changes elsewhere are not followed.
 */
#include "game/ui/screens/SettingOption.h"

void SettingOption::Awake() {
    UIElement::Awake();
    open = variable.Value();
    Refresh();
}

void SettingOption::Toggle() {
    open = !open;
    variable.SetValue(open);
    Refresh();
}

void SettingOption::Refresh() {
    // With the default distance of 45 the knob stands at x 45 while on, -45 while off.
    const float x = open ? moveDistanceFromCenter : -moveDistanceFromCenter;
    if (Engine::RectTransform* knob = toggle.Get()) knob->SetLocalPosition({x, 0.0f});
    if (Engine::Image* back = toggleBack.Get()) back->color = open ? activeColor : disabledColor;
    if (open)
        onTurnedOn.Raise();
    else
        onTurnedOff.Raise();
}
