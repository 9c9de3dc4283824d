#pragma once
// The base of the game's components: a switchable log call, a cached transform, and the
// Activate/Deactivate pair that pooled objects use.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace Tolvane::Core {

class TolvaneBehaviour : public Engine::Component {
public:
    // Writes `message` as an ordinary line with this component as context, unless switched off.
    // Operations begin with Log("<name>", false): silent marks that can be switched on for debugging.
    void Log(std::string_view message, bool printOnConsole = true) const;

    // The component's transform; looked up once and kept.
    Engine::Transform& transform();

    // Makes the object active.
    virtual void Activate();
    // Kills this component's platform tweens without completing them, then makes the object inactive.
    virtual void Deactivate();

private:
    Engine::Ref<Engine::Transform> _transform;
};

}  // namespace Tolvane::Core
