#pragma once
// The single global state of the game.

#include <cstdint>

namespace Tolvane::Core {

enum class GameState : int32_t {
    NONE = 0,
    LOADING = 1,
    BEFORE_START = 2,
    IN_GAME = 3,
    LOSE_SCREEN = 4,
    WIN_SCREEN = 5,
    PAUSED = 6,
    BOOTING = 7,
};

// The enumeration name, e.g. "IN_GAME".
const char* ToString(GameState state);

}  // namespace Tolvane::Core
