#pragma once
// A game tween of one value of type T (float, 2D, 3D and 4D vectors, colour) from where it is to
// `target` over `duration`, through a getter and a setter. Two routes (see TolTweenMaker.h):
// eased from the start read at creation (the default, Linear), or dynamic towards the target from
// wherever the value is in each frame. The two do not mix: a dynamic tween keeps Linear, an eased
// one cannot turn dynamic; each refusal is an error line and the tween goes on unchanged.
//
// The value is not written at creation; every frame writes the next value, and the frame at which
// the tween time reaches `duration` writes `target` exactly and completes.

#include "game/tweening/TolCore.h"
#include "game/tweening/TolEaseFunctions.h"

#include "engine/core/Time.h"

#include <functional>
#include <memory>

namespace Tolvane::Tweening {

template <class T>
class TolTweener final : public TolCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using EaseMode = TolEaseFunctions::EaseMode;
    // The interpolation stage, normally TolTweenMaker::Maker<T>.
    using Maker = std::function<T(const Engine::Time& time, float duration, float progressTime, T from, T to,
                                  bool dynamic, EaseMode mode, T staticStart, bool ignoreTimeScale)>;

    // A new, registered tweener; reads the start value with `getter` after registering.
    static std::shared_ptr<TolTweener> Create(Engine::Runtime& runtime, Getter getter, Setter setter, Maker maker,
                                              T target, float duration, bool ignoreTimeScale);
    // The same, tied to `object`: dropped without writing once `object` is destroyed.
    static std::shared_ptr<TolTweener> Create(Engine::Runtime& runtime, const Engine::Object& object, Getter getter,
                                              Setter setter, Maker maker, T target, float duration,
                                              bool ignoreTimeScale);

    void Proceed() override;

    // Chooses the ease of an eased tween. Refused on a dynamic tween with the error line
    // "Ease Function cannot be assigned to a Dynamic tween." (unless it is the current mode).
    std::shared_ptr<TolTweener> SetEaseFunction(EaseMode easeMode);
    // Switches the dynamic route. Refused on an eased tween whose mode is not Linear with the error
    // line "Tweens with Ease Functions cannot be Dynamic." (unless it is the current value).
    std::shared_ptr<TolTweener> SetDynamicRoute(bool dynamicRoute);

    EaseMode Ease() const { return easeMode; }
    bool DynamicRoute() const { return dynamicRoute; }
    T Target() const { return target; }
    T StaticStart() const { return staticStart; }

protected:
    void FinishJob() override;

private:
    TolTweener(Engine::Runtime& runtime, Getter getter, Setter setter, Maker maker, T target, float duration,
               bool ignoreTimeScale);
    std::shared_ptr<TolTweener> Self();

    Getter getter;
    Setter setter;
    Maker maker;
    T target;
    bool dynamicRoute = false;
    EaseMode easeMode = EaseMode::Linear;
    T staticStart{};
};

}  // namespace Tolvane::Tweening
