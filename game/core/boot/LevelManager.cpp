/*
 * Moves the game state through the start and end of a level and raises the matching events.
 */
#include "game/core/boot/LevelManager.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

void LevelManager::StartLevel() {
    gameState->SetValue(GameState::IN_GAME);
    OnLevelStarted.Raise();
}

void LevelManager::FinishLevel(bool success) {
    // Raised before the state changes, so handlers still see the state the level ended in.
    OnLevelFinished.Raise();
    if (success) {
        gameState->SetValue(GameState::WIN_SCREEN);
        OnLevelWon.Raise();
        return;
    }
    gameState->SetValue(GameState::LOSE_SCREEN);
    if (loseScreen) GetRuntime().Instantiate(*loseScreen);
    OnLevelFailed.Raise();
}

}  // namespace Tolvane::Core
