/*
 * Raises one event now and the other after a delay; the delayed call holds a Ref and skips
 * onRewindEnded if the controller no longer exists.
 */
#include "game/defence/RewindController.h"

#include "game/tweening/TolTween.h"

void RewindController::Rewind() {
    onRewindStarted.Raise();
    const float duration = rewindDuration ? rewindDuration->Value() : 0.0f;
    const Engine::Ref<RewindController> self = *this;
    Tolvane::Tweening::TolTween::DelayedCall(GetRuntime(), duration, [self] {
        if (RewindController* controller = self.Get()) controller->onRewindEnded.Raise();
    });
}
