/*
 * Replaces a button's click event each time this component is enabled.
 */
#include "game/ui/ButtonOnClickOverrider.h"

void ButtonOnClickOverrider::OnEnable() {
    if (button) button->SetOnClick(onClick);
}
