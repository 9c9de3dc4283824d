#pragma once
// The screen that opens a level with the day's number, "DAY <n>".

#include "game/core/TolvaneBehaviour.h"

namespace Engine {
class Text;
}
class ZoneManager;

class DayOpeningScreen final : public Tolvane::Core::TolvaneBehaviour {
public:
    ZoneManager* zoneManager = nullptr;  // designer-set
    Engine::Text* tmpro = nullptr;       // the label; designer-set

    // Before the first frame: the label reads "DAY " and the campaign day.
    void Start() override;
};
