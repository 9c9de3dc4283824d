/*
 * Drives one value through a getter and a setter, leaving the arithmetic to the maker it was
 * given. Create registers the tween and then captures the start; after that, each Proceed adds the
 * frame's step and either writes an intermediate value or ends the tween. The two option setters
 * guard each other, so a non-Linear ease and the dynamic route are never set together.
 */
#include "game/tweening/TolTweener.h"

#include "engine/core/Log.h"
#include "engine/ui/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Tolvane::Tweening {

template <class T>
TolTweener<T>::TolTweener(Engine::Runtime& runtime, Getter getter, Setter setter, Maker maker, T target,
                          float duration, bool ignoreTimeScale)
    : TolCore(runtime, duration, ignoreTimeScale),
      getter(std::move(getter)),
      setter(std::move(setter)),
      maker(std::move(maker)),
      target(target) {}

template <class T>
std::shared_ptr<TolTweener<T>> TolTweener<T>::Create(Engine::Runtime& runtime, Getter getter, Setter setter,
                                                     Maker maker, T target, float duration, bool ignoreTimeScale) {
    // The constructor is private, so std::make_shared could not reach it. A shared_ptr has to own
    // the tween before Self can work.
    std::shared_ptr<TolTweener> tween{new TolTweener(runtime, std::move(getter), std::move(setter), std::move(maker),
                                                     target, duration, ignoreTimeScale)};
    Register(tween);
    // The eased route measures from this value for the tween's whole life. Until this line it is
    // just T{}, so it must be set before the first Proceed.
    tween->staticStart = tween->getter();
    return tween;
}

template <class T>
std::shared_ptr<TolTweener<T>> TolTweener<T>::Create(Engine::Runtime& runtime, const Engine::Object& object,
                                                     Getter getter, Setter setter, Maker maker, T target,
                                                     float duration, bool ignoreTimeScale) {
    std::shared_ptr<TolTweener> tween{new TolTweener(runtime, std::move(getter), std::move(setter), std::move(maker),
                                                     target, duration, ignoreTimeScale)};
    // Tied before registering, so the tween is not registered without its object.
    tween->TieTo(object);
    Register(tween);
    tween->staticStart = tween->getter();
    return tween;
}

template <class T>
void TolTweener<T>::Proceed() {
    // Checked before anything else, because the getter and setter may reach into the destroyed
    // object.
    if (TargetGone()) {
        Drop();
        return;
    }
    AddDeltaTime();
    // The time is added before this test, so with duration 1 and steps of 0.4 the maker runs at
    // 0.4 and 0.8, and 1.2 goes to Kill. Equality also ends the tween, which keeps the remaining
    // time the maker divides by above zero.
    if (duration > progressTime) {
        setter(maker(runtime.GetTime(), duration, progressTime, getter(), target, dynamicRoute, easeMode, staticStart,
                     ignoreTimeScale));
    } else {
        Kill(true);
    }
}

template <class T>
void TolTweener<T>::FinishJob() {
    // Writes the stored target instead of a computed value, so neither rounding nor a dynamic
    // overshoot stays in the result.
    setter(target);
}

template <class T>
std::shared_ptr<TolTweener<T>> TolTweener<T>::Self() {
    // Shares ownership with the existing pointers, so a chained call returns the same tween and
    // not a second owner.
    return std::static_pointer_cast<TolTweener>(shared_from_this());
}

template <class T>
std::shared_ptr<TolTweener<T>> TolTweener<T>::SetEaseFunction(EaseMode mode) {
    // Tested before the refusal, so asking a dynamic tween for Linear, which it already has, logs
    // no error.
    if (mode == easeMode) return Self();
    if (dynamicRoute) {
        runtime.GetLogger().Write(Engine::LogLevel::Error, nullptr, "Ease Function cannot be assigned to a Dynamic tween.");
        return Self();
    }
    easeMode = mode;
    return Self();
}

template <class T>
std::shared_ptr<TolTweener<T>> TolTweener<T>::SetDynamicRoute(bool dynamic) {
    if (dynamic == dynamicRoute) return Self();
    // Switching dynamic off always gets past this check, since a dynamic tween still has Linear.
    if (easeMode != EaseMode::Linear) {
        runtime.GetLogger().Write(Engine::LogLevel::Error, nullptr, "Tweens with Ease Functions cannot be Dynamic.");
        return Self();
    }
    dynamicRoute = dynamic;
    return Self();
}

// The member bodies live in this source file, so a tween of another type links only once it is
// instantiated here too.
template class TolTweener<float>;
template class TolTweener<glm::vec2>;
template class TolTweener<glm::vec3>;
template class TolTweener<glm::vec4>;
template class TolTweener<Engine::Color>;

}  // namespace Tolvane::Tweening
