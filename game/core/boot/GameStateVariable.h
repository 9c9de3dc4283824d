#pragma once
// The global game state. Every assignment is written to the log as "PREVIOUS => CURRENT".

#include "game/core/boot/GameState.h"
#include "game/core/data/Variable.h"

namespace Tolvane::Core {

class GameStateVariable final : public Variable<GameState> {
public:
    // At load: the state becomes NONE, then transitions start being logged.
    void OnEnable() override;
    void OnDisable() override;
    void PrintTransition(GameState previous, GameState current);
};

}  // namespace Tolvane::Core
