#pragma once
// A game tween that runs one callback once its delay has passed (by the time step rule of
// TolCore), on the first frame at which the accumulated step reaches the delay.

#include "game/tweening/TolCore.h"

#include <functional>
#include <memory>

namespace Tolvane::Tweening {

class TolDelayedCall final : public TolCore {
public:
    // A new, registered delayed call: `delayedCall` runs after `duration` seconds.
    static std::shared_ptr<TolDelayedCall> Create(Engine::Runtime& runtime, float duration,
                                                  std::function<void()> delayedCall, bool ignoreTimeScale);

    void Proceed() override;

protected:
    void FinishJob() override;

private:
    TolDelayedCall(Engine::Runtime& runtime, float duration, std::function<void()> delayedCall, bool ignoreTimeScale);

    std::function<void()> delayedCall;
};

}  // namespace Tolvane::Tweening
