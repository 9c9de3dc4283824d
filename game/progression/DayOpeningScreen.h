#pragma once
// The screen that opens a level with the day's number, "DAY <n>".

#include "game/ui/UIElement.h"

namespace Engine {
class Text;
}
class ZoneManager;

class DayOpeningScreen final : public UIElement {
public:
    ZoneManager* zoneManager = nullptr;  // designer-set
    Engine::Text* tmpro = nullptr;       // the label; designer-set

    // Before the first frame: the element's own start, then the label reads "DAY " and the campaign day.
    void Start() override;
};
