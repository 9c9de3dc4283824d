#pragma once
// The header that announces a time of day ("MORNING", "NOON" ...): one scene object per time,
// shown for one transition while the animator plays "HeaderUp".

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/VariableReference.h"

#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
}
namespace Tolvane::Tweening {
class TolDelayedCall;
}

class TimeLapseHeader final : public Tolvane::Core::TolvaneBehaviour {
public:
    Tolvane::Core::FloatReference transitionDuration;  // seconds a header stays
    std::vector<Engine::GameObject*> timeHeaders;      // one per time of day; designer-set
    Engine::Event<> onTimeLapseHeaderAnimationStarted;
    Engine::Event<> onTimeLapseHeaderAnimationCompleted;

    // Takes the animator of this object (may be absent).
    void Awake() override;
    // Shows header `targetIndex` (0 morning ... 3 night) for transitionDuration of game time;
    // an index outside the list is an error line and changes nothing.
    void Animate(int targetIndex);

private:
    Engine::Ref<Engine::Animator> animator;
};
