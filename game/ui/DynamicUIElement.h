#pragma once
// A UI element whose content follows game data: UpdateElement refreshes it from that data.

#include "game/ui/UIElement.h"

class DynamicUIElement : public UIElement {
public:
    // Recomputes what the element shows.
    virtual void UpdateElement() = 0;
};
