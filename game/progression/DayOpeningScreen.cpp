/*
 * Writes the campaign day into the label once at start; without a zone manager or label it logs
 * and leaves.
 */
#include "game/progression/DayOpeningScreen.h"

#include "game/progression/ZoneManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <string>

void DayOpeningScreen::Start() {
    UIElement::Start();
    if (!zoneManager || !tmpro) {
        Engine::Log::Error(*this, "DayOpeningScreen: no zone manager or label");
        return;
    }
    tmpro->SetText("DAY " + std::to_string(zoneManager->Day));
}
