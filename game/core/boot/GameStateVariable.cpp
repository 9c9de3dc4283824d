/*
 * Resets the shared game state when the asset is enabled and logs its later changes through its
 * own change event.
 */
#include "game/core/boot/GameStateVariable.h"

#include "engine/core/Log.h"

#include <string>

namespace Tolvane::Core {

void GameStateVariable::OnEnable() {
    // Assigned before PrintTransition is subscribed, so this reset is not logged.
    SetValue(GameState::NONE);
    OnValueChanged.Add(*this, &GameStateVariable::PrintTransition);
}

void GameStateVariable::OnDisable() { OnValueChanged.Remove(*this, &GameStateVariable::PrintTransition); }

void GameStateVariable::PrintTransition(GameState previous, GameState current) {
    Engine::Log::Info(*this, std::string(ToString(previous)) + " => " + ToString(current));
}

}  // namespace Tolvane::Core
