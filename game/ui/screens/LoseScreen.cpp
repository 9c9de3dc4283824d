/*
 * Fills the screen once at Start, then leaves it through Continue, which needs both managers to
 * restart the day.
 */
#include "game/ui/screens/LoseScreen.h"

#include "game/ads/ADControlDef.h"

#include "engine/core/Log.h"

#include <string>

void LoseScreen::Start() {
    UIElement::Start();
    if (soundManager) soundManager->PlaySound(sound, false);
    if (Engine::Text* label = dayText.Get()) label->SetText("DAY " + std::to_string(zoneManager ? zoneManager->Day : 0));
}

void LoseScreen::Continue() {
    Log("vrklog thenext");
    ADControlDef::theNext(GetRuntime());
    if (!zoneManager || !sceneManager) {
        Engine::Log::Error(*this, "The lose screen has no zone or scene manager.");
        return;
    }
    // Done before the load is requested, so the level comes back with the day's first wave already
    // set.
    zoneManager->ResetWaveLevelToDay();
    sceneManager->LoadCurrentLevel(true);
}
