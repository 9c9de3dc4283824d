/*
 * Handles the life of a tween around its manager: registration, the elapsed time, and the two ways
 * out. Kill ends with the completion callbacks, while Drop leaves silently. Both need the tween to
 * be owned by a shared_ptr.
 */
#include "game/tweening/TolCore.h"

#include "game/tweening/TolTweenMaker.h"
#include "game/tweening/TolTweenManager.h"

namespace Tolvane::Tweening {

TolCore::TolCore(Engine::Runtime& runtime, float duration, bool ignoreTimeScale)
    : runtime(runtime), duration(duration), ignoreTimeScale(ignoreTimeScale) {}

// Takes the shared pointer as an argument because shared_from_this does not work inside a
// constructor.
void TolCore::Register(const std::shared_ptr<TolCore>& tween) {
    TolTweenManager::Instance(tween->runtime).Add(tween);
}

void TolCore::Kill(bool finishJob) {
    // Unregistering may drop the manager's reference, the last one.
    const std::shared_ptr<TolCore> keep = shared_from_this();
    // A destroyed target skips only the final effect; the callbacks below still run, after the
    // tween has left the manager.
    if (finishJob && !TargetGone()) FinishJob();
    TolTweenManager::Instance(runtime).Remove(*this);
    // By index, copying each callback: a callback may add further ones to this tween.
    for (size_t i = 0; i < callBack.size(); ++i) {
        const std::function<void()> callback = callBack[i];
        if (callback) callback();
    }
}

std::shared_ptr<TolCore> TolCore::OnComplete(std::function<void()> callback) {
    callBack.push_back(std::move(callback));
    return shared_from_this();
}

void TolCore::AddDeltaTime() { progressTime += TolTweenMaker::DeltaTime(runtime.GetTime(), ignoreTimeScale); }

void TolCore::TieTo(const Engine::Object& object) {
    tiedTo.Reset(&object);
    // Tells a tween that was never tied from one whose object is gone, as neither has a living
    // reference.
    tied = true;
}

void TolCore::Drop() {
    const std::shared_ptr<TolCore> keep = shared_from_this();
    TolTweenManager::Instance(runtime).Remove(*this);
}

}  // namespace Tolvane::Tweening
