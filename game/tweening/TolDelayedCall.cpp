/*
 * Counts elapsed time up to the delay and then ends through Kill(true), leaving the stored
 * callback to FinishJob.
 */
#include "game/tweening/TolDelayedCall.h"

namespace Tolvane::Tweening {

TolDelayedCall::TolDelayedCall(Engine::Runtime& runtime, float duration, std::function<void()> delayedCall,
                               bool ignoreTimeScale)
    : TolCore(runtime, duration, ignoreTimeScale), delayedCall(std::move(delayedCall)) {}

std::shared_ptr<TolDelayedCall> TolDelayedCall::Create(Engine::Runtime& runtime, float duration,
                                                       std::function<void()> delayedCall, bool ignoreTimeScale) {
    std::shared_ptr<TolDelayedCall> call{new TolDelayedCall(runtime, duration, std::move(delayedCall), ignoreTimeScale)};
    Register(call);
    return call;
}

void TolDelayedCall::Proceed() {
    AddDeltaTime();
    // Equality counts as done, so a delay of 0 is over on the first Proceed.
    if (duration <= progressTime) Kill(true);
}

void TolDelayedCall::FinishJob() {
    // Calling an empty std::function throws, so a delay without an action just ends.
    if (delayedCall) delayedCall();
}

}  // namespace Tolvane::Tweening
