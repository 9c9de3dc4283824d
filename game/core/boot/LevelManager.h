#pragma once
// Starting and finishing a level.

#include "game/core/boot/GameStateVariable.h"
#include "game/core/save/SaveDataVariable.h"

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectTemplate.h"

namespace Tolvane::Core {

class LevelManager final : public Engine::Asset {
public:
    bool autoStart = false;
    SaveDataVariable* saveData = nullptr;
    const Engine::ObjectTemplate* loseScreen = nullptr;  // made when a level fails
    const Engine::ObjectTemplate* winScreen = nullptr;
    GameStateVariable* gameState = nullptr;
    Engine::Event<> OnLevelStarted;
    Engine::Event<> OnLevelFinished;
    Engine::Event<> OnLevelFailed;
    Engine::Event<> OnLevelWon;

    // Every level starts as soon as its scene is prepared.
    bool AutoStart() const { return autoStart; }
    // IN_GAME, then OnLevelStarted.
    void StartLevel();
    // OnLevelFinished; then WIN_SCREEN and OnLevelWon, or LOSE_SCREEN, the lose screen and OnLevelFailed.
    void FinishLevel(bool success);
};

}  // namespace Tolvane::Core
