/*
 * Calls registered listeners by walking their list backwards by index, so listeners can leave
 * during a raise.
 */
#include "game/core/data/GameEvent.h"

#include "game/core/data/GameEventListener.h"

#include <algorithm>

namespace Tolvane::Core {

void GameEvent::Raise() {
    // If listener 2 of three removes itself and listener 1, index 1 is skipped and listener 0
    // still answers.
    for (size_t i = listeners.size(); i-- > 0;) {
        // Answers may unregister several listeners; skip positions that are gone.
        if (i >= listeners.size()) continue;
        listeners[i]->OnEventRaised();
    }
}

void GameEvent::RegisterListener(GameEventListener& listener) { listeners.push_back(&listener); }

void GameEvent::UnregisterListener(GameEventListener& listener) {
    const auto it = std::find(listeners.begin(), listeners.end(), &listener);
    if (it != listeners.end()) listeners.erase(it);
}

}  // namespace Tolvane::Core
