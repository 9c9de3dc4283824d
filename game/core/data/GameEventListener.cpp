/*
 * Ties a listener's registration to its enabled state; without an Event it does nothing.
 */
#include "game/core/data/GameEventListener.h"

namespace Tolvane::Core {

void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(*this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(*this);
}

}  // namespace Tolvane::Core
