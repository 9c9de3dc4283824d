#pragma once
// A shared signal without arguments, answered by GameEventListener components.

#include "engine/assets/Asset.h"

#include <vector>

namespace Tolvane::Core {

class GameEventListener;

class GameEvent : public Engine::Asset {
public:
    // Answers from the last registered listener to the first; a listener that unregisters while
    // answering does not disturb the ones still to come.
    void Raise();
    // No duplicate check: a listener registered twice answers twice.
    void RegisterListener(GameEventListener& listener);
    // Removes the first occurrence; an unknown listener is ignored.
    void UnregisterListener(GameEventListener& listener);

    const std::vector<GameEventListener*>& Listeners() const { return listeners; }

private:
    std::vector<GameEventListener*> listeners;
};

}  // namespace Tolvane::Core
