/*
 * Turns a game state into text for the log. The names are string literals, so callers never free
 * them.
 */
#include "game/core/boot/GameState.h"

namespace Tolvane::Core {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::NONE: return "NONE";
        case GameState::LOADING: return "LOADING";
        case GameState::BEFORE_START: return "BEFORE_START";
        case GameState::IN_GAME: return "IN_GAME";
        case GameState::LOSE_SCREEN: return "LOSE_SCREEN";
        case GameState::WIN_SCREEN: return "WIN_SCREEN";
        case GameState::PAUSED: return "PAUSED";
        case GameState::BOOTING: return "BOOTING";
    }
    // Reached only by a value outside the enumeration, such as a cast from 8.
    return "UNKNOWN";
}

}  // namespace Tolvane::Core
