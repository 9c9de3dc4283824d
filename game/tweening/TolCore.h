#pragma once
// The base of the game's own tweens: a duration, the tween time elapsed so far, completion
// callbacks and the time step rule. A tween is live from the moment its factory returns (it is
// registered with the TolTweenManager, which advances it once per frame) until it completes or
// is killed; there is no start, pause or loop.
//
// Time step rule: one frame's step is the runtime's frame delta time (which already carries the
// time scale) multiplied once more by the time scale, unless `ignoreTimeScale`. At time scale s a
// tween therefore runs at s^2 times real time (s with ignoreTimeScale), and not at all at 0.
//
// Tweens are shared objects: the manager's list holds one reference, callers may hold more.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tolvane::Tweening {

class TolCore : public std::enable_shared_from_this<TolCore> {
public:
    virtual ~TolCore() = default;
    TolCore(const TolCore&) = delete;
    TolCore& operator=(const TolCore&) = delete;

    // Advances the tween by one frame; the manager calls it.
    virtual void Proceed() = 0;

    // Ends the tween: runs the final effect when `finishJob`, unregisters, then runs every
    // completion callback (also when `finishJob` is false). Killing twice logs
    // "TolTween remove Error" and runs the callbacks again.
    void Kill(bool finishJob);
    // Appends a completion callback (callbacks run in the order added; the same one added twice
    // runs twice) and returns this tween for chaining.
    std::shared_ptr<TolCore> OnComplete(std::function<void()> callback);

    float Duration() const { return duration; }
    float ProgressTime() const { return progressTime; }
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    Engine::Runtime& GetRuntime() const { return runtime; }

protected:
    TolCore(Engine::Runtime& runtime, float duration, bool ignoreTimeScale);

    // The final effect of the kind (write the target, run the delayed call).
    virtual void FinishJob() = 0;
    // progressTime += one frame's step.
    void AddDeltaTime();

    // Registers a freshly made tween with the manager; every factory calls it first.
    static void Register(const std::shared_ptr<TolCore>& tween);

    // Ties the tween to the object it writes. Once that object is destroyed the tween is dropped
    // on its next frame without writing or calling back, and a Kill skips the final effect:
    // writing to a destroyed object would reach freed memory.
    void TieTo(const Engine::Object& object);
    bool TargetGone() const { return tied && !tiedTo.Alive(); }
    // Unregisters without final effect or callbacks.
    void Drop();

    Engine::Runtime& runtime;
    float duration;
    float progressTime = 0.0f;
    std::vector<std::function<void()>> callBack;
    bool ignoreTimeScale;

private:
    Engine::Ref<const Engine::Object> tiedTo;
    bool tied = false;
};

}  // namespace Tolvane::Tweening
