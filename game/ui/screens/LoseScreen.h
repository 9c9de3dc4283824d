#pragma once
// The screen after the tower has fallen: "DAY <n>", and the way on from there. Continue restarts
// the day from its morning wave: the between-levels advert, the wave count back to the day's
// first wave, the level scene loaded again behind the loading screen. (The revive is its
// ReviveButton.)

#include "game/ui/UIElement.h"

#include "game/core/boot/SceneManager.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"
#include "game/progression/ZoneManager.h"

#include "engine/ui/Text.h"

class LoseScreen final : public UIElement {
public:
    // Designer values.
    Engine::Ref<Engine::Text> dayText;
    ZoneManager* zoneManager = nullptr;
    const Tolvane::Core::SoundEntity* sound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;
    Tolvane::Core::SceneManager* sceneManager = nullptr;

    // The sound, and "DAY " followed by the day.
    void Start() override;
    // Logs "vrklog thenext", asks for the between-levels advert, resets the wave count to the
    // day's morning and reloads the current level asynchronously.
    void Continue();
};
