#pragma once
// Answers a GameEvent while it is active: raises its Response.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/GameEvent.h"

#include "engine/core/Event.h"

namespace Tolvane::Core {

class GameEventListener : public TolvaneBehaviour {
public:
    GameEvent* Event = nullptr;
    Engine::Event<> Response;

    void OnEventRaised() { Response.Raise(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tolvane::Core
