/*
 * Turns a request such as "move this transform" into a registered tween by pairing a getter with a
 * setter for the property. The transform shortcuts pass a matching pair of member functions to
 * Whole or OneAxis, which wrap them in lambdas; those, like the image shortcuts, go through Tied,
 * which adds the owning object and the maker for the value type. The To overloads skip that path
 * and take the caller's own functions with a runtime instead of an object. Delayed calls and
 * projectile throws go straight to their own Create functions. Nothing is kept here: the tween is
 * handed back to the caller.
 */
#include "game/tweening/TolTween.h"

#include "game/tweening/TolTweenMaker.h"

namespace Tolvane::Tweening {

namespace {

using Vec3Getter = glm::vec3 (Engine::Transform::*)() const;
using Vec3Setter = void (Engine::Transform::*)(glm::vec3);

// Picks the maker from the value type alone, so the getter, setter, target and maker of a tween
// cannot disagree about T. A new value type needs a TolTweenMaker::Maker that works for it.
template <class T>
typename TolTweener<T>::Maker MakerOf() {
    return &TolTweenMaker::Maker<T>;
}

// Callers have to write T out, as in Tied<float>, because it cannot be deduced from a lambda
// passed where a std::function is expected.
template <class T>
std::shared_ptr<TolTweener<T>> Tied(const Engine::Object& object, std::function<T()> getter,
                                    std::function<void(T)> setter, T target, float duration, bool ignoreTimeScale) {
    // The runtime comes from the tied object itself, so a shortcut needs no runtime argument and
    // the tween cannot end up in a different runtime from its object.
    return TolTweener<T>::Create(object.GetRuntime(), object, std::move(getter), std::move(setter), MakerOf<T>(),
                                 target, duration, ignoreTimeScale);
}

// The captured pointers are only used while the tied object lives: the tweener checks it first.
std::shared_ptr<TolTweener<glm::vec3>> Whole(Engine::Transform& transform, const Engine::Object& tiedTo, Vec3Getter get,
                                             Vec3Setter set, glm::vec3 target, float duration, bool ignoreTimeScale) {
    // The lambdas outlive this call, so they copy this pointer by value; capturing the local
    // variable by reference would leave them with a dangling reference. The object tied to is a
    // separate parameter because the UI shortcuts watch the rectangle while they animate its
    // transform.
    Engine::Transform* node = &transform;
    return Tied<glm::vec3>(
        tiedTo, [node, get] { return (node->*get)(); }, [node, set](glm::vec3 v) { (node->*set)(v); }, target,
        duration, ignoreTimeScale);
}

// Tweens one component of a vector property as a plain float. The axis is an index into the
// vector, 0 for x, 1 for y and 2 for z, and must stay in that range. Unlike Whole, it ties the
// tween to the transform being changed.
std::shared_ptr<TolTweener<float>> OneAxis(Engine::Transform& transform, Vec3Getter get, Vec3Setter set,
                                           glm::vec3::length_type axis, float target, float duration,
                                           bool ignoreTimeScale) {
    Engine::Transform* node = &transform;
    // The getter gives the tween just the chosen component, so its start value and target are both
    // single numbers on that axis.
    return Tied<float>(
        transform, [node, get, axis] { return (node->*get)()[axis]; },
        [node, get, set, axis](float v) {
            // The vector is read again at every write, not saved at creation. With axis 1, a
            // position of (1, 5, 2) and v = 7, it writes (1, 7, 2); if other code has since moved
            // x to 4, it writes (4, 7, 2). Two single-axis tweens on different axes of one
            // property can therefore run together.
            glm::vec3 value = (node->*get)();
            value[axis] = v;
            (node->*set)(value);
        },
        target, duration, ignoreTimeScale);
}

}  // namespace

// No object is tied to the delay, so it is not dropped when something the action uses is
// destroyed. Whatever the action captures by pointer or reference must stay valid until it has run
// or the call has been stopped.
std::shared_ptr<TolDelayedCall> TolTween::DelayedCall(Engine::Runtime& runtime, float delay,
                                                      std::function<void()> action, bool ignoreTimeScale) {
    return TolDelayedCall::Create(runtime, delay, std::move(action), ignoreTimeScale);
}

// The To overloads do the same work for different value types. They receive a runtime but no
// object, so the tween has no owner to watch: what the getter and setter refer to must stay valid
// for as long as the tween can run.
std::shared_ptr<TolTweener<Engine::Color>> TolTween::To(Engine::Runtime& runtime, std::function<Engine::Color()> getter,
                                                        std::function<void(Engine::Color)> setter,
                                                        Engine::Color target, float duration, bool ignoreTimeScale) {
    // The functions are taken by value and moved onward, which spares a second copy of whatever
    // they captured.
    return TolTweener<Engine::Color>::Create(runtime, std::move(getter), std::move(setter), MakerOf<Engine::Color>(),
                                             target, duration, ignoreTimeScale);
}

// Kept apart from the Color overload although both have four components: the value type also
// selects the maker, and the setter receives exactly that type.
std::shared_ptr<TolTweener<glm::vec4>> TolTween::To(Engine::Runtime& runtime, std::function<glm::vec4()> getter,
                                                    std::function<void(glm::vec4)> setter, glm::vec4 target,
                                                    float duration, bool ignoreTimeScale) {
    return TolTweener<glm::vec4>::Create(runtime, std::move(getter), std::move(setter), MakerOf<glm::vec4>(), target,
                                         duration, ignoreTimeScale);
}

std::shared_ptr<TolTweener<glm::vec3>> TolTween::To(Engine::Runtime& runtime, std::function<glm::vec3()> getter,
                                                    std::function<void(glm::vec3)> setter, glm::vec3 target,
                                                    float duration, bool ignoreTimeScale) {
    return TolTweener<glm::vec3>::Create(runtime, std::move(getter), std::move(setter), MakerOf<glm::vec3>(), target,
                                         duration, ignoreTimeScale);
}

std::shared_ptr<TolTweener<glm::vec2>> TolTween::To(Engine::Runtime& runtime, std::function<glm::vec2()> getter,
                                                    std::function<void(glm::vec2)> setter, glm::vec2 target,
                                                    float duration, bool ignoreTimeScale) {
    return TolTweener<glm::vec2>::Create(runtime, std::move(getter), std::move(setter), MakerOf<glm::vec2>(), target,
                                         duration, ignoreTimeScale);
}

// This is the form to use for a single number that has no shortcut, such as a volume or a counter
// kept by the caller.
std::shared_ptr<TolTweener<float>> TolTween::To(Engine::Runtime& runtime, std::function<float()> getter,
                                                std::function<void(float)> setter, float target, float duration,
                                                bool ignoreTimeScale) {
    return TolTweener<float>::Create(runtime, std::move(getter), std::move(setter), MakerOf<float>(), target, duration,
                                     ignoreTimeScale);
}

// --- spatial nodes ----------------------------------------------------------------------------

std::shared_ptr<TolTweener<glm::vec3>> TolTween::TolMove(Engine::Transform& t, glm::vec3 target, float duration,
                                                         bool ignoreTimeScale) {
    // The transform is passed twice, once as what is moved and once as what the tween is tied to.
    // The target is a fixed world point, so a parent that moves during the tween does not carry
    // the target along.
    return Whole(t, t, &Engine::Transform::Position, &Engine::Transform::SetPosition, target, duration, ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolMoveX(Engine::Transform& t, float target, float duration,
                                                      bool ignoreTimeScale) {
    // The number before the target is the axis index that OneAxis expects; the Y and Z versions
    // differ from this one in that index alone.
    return OneAxis(t, &Engine::Transform::Position, &Engine::Transform::SetPosition, 0, target, duration, ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolMoveY(Engine::Transform& t, float target, float duration,
                                                      bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::Position, &Engine::Transform::SetPosition, 1, target, duration, ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolMoveZ(Engine::Transform& t, float target, float duration,
                                                      bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::Position, &Engine::Transform::SetPosition, 2, target, duration, ignoreTimeScale);
}

std::shared_ptr<TolTweener<glm::vec3>> TolTween::TolLocalMove(Engine::Transform& t, glm::vec3 target, float duration,
                                                              bool ignoreTimeScale) {
    // The target is relative to the parent here, so a moving parent carries the whole path with
    // it. The getter and setter must name the same space: reading a local position and writing a
    // world one would make the object jump on the first write.
    return Whole(t, t, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition, target, duration,
                 ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalMoveX(Engine::Transform& t, float target, float duration,
                                                           bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition, 0, target, duration,
                   ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalMoveY(Engine::Transform& t, float target, float duration,
                                                           bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition, 1, target, duration,
                   ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalMoveZ(Engine::Transform& t, float target, float duration,
                                                           bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalPosition, &Engine::Transform::SetLocalPosition, 2, target, duration,
                   ignoreTimeScale);
}

std::shared_ptr<TolTweener<glm::vec3>> TolTween::TolLocalScale(Engine::Transform& t, glm::vec3 target, float duration,
                                                               bool ignoreTimeScale) {
    // The target is the final scale, not a factor: an object at scale 2 with target 1 ends at 1.
    return Whole(t, t, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, target, duration,
                 ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalScaleX(Engine::Transform& t, float target, float duration,
                                                            bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, 0, target, duration,
                   ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalScaleY(Engine::Transform& t, float target, float duration,
                                                            bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, 1, target, duration,
                   ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalScaleZ(Engine::Transform& t, float target, float duration,
                                                            bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, 2, target, duration,
                   ignoreTimeScale);
}

std::shared_ptr<TolTweener<glm::vec3>> TolTween::TolRotate(Engine::Transform& t, glm::vec3 target, float duration,
                                                           bool ignoreTimeScale) {
    // Because the angles run as plain numbers, the target chooses the direction of the turn: from
    // 350, a target of 370 turns 20 degrees forward, while a target of 10 turns 340 degrees back.
    return Whole(t, t, &Engine::Transform::EulerAngles, &Engine::Transform::SetEulerAngles, target, duration,
                 ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolRotateX(Engine::Transform& t, float target, float duration,
                                                        bool ignoreTimeScale) {
    // At each write the other two angles are whatever EulerAngles reports at that moment, not
    // values remembered from the start of the tween.
    return OneAxis(t, &Engine::Transform::EulerAngles, &Engine::Transform::SetEulerAngles, 0, target, duration,
                   ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolRotateY(Engine::Transform& t, float target, float duration,
                                                        bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::EulerAngles, &Engine::Transform::SetEulerAngles, 1, target, duration,
                   ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolRotateZ(Engine::Transform& t, float target, float duration,
                                                        bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::EulerAngles, &Engine::Transform::SetEulerAngles, 2, target, duration,
                   ignoreTimeScale);
}

std::shared_ptr<TolTweener<glm::vec3>> TolTween::TolLocalRotate(Engine::Transform& t, glm::vec3 target,
                                                                float duration, bool ignoreTimeScale) {
    // The start comes from the local angles, so the target must be measured against the parent as
    // well. For a child of a turned parent, the same numbers given to TolRotate end in a different
    // pose.
    return Whole(t, t, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, target, duration,
                 ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalRotateX(Engine::Transform& t, float target, float duration,
                                                             bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, 0, target,
                   duration, ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalRotateY(Engine::Transform& t, float target, float duration,
                                                             bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, 1, target,
                   duration, ignoreTimeScale);
}
std::shared_ptr<TolTweener<float>> TolTween::TolLocalRotateZ(Engine::Transform& t, float target, float duration,
                                                             bool ignoreTimeScale) {
    return OneAxis(t, &Engine::Transform::LocalEulerAngles, &Engine::Transform::SetLocalEulerAngles, 2, target,
                   duration, ignoreTimeScale);
}

// --- UI -----------------------------------------------------------------------------------------

std::shared_ptr<TolTweener<glm::vec3>> TolTween::TolMove(Engine::RectTransform& rect, glm::vec3 target, float duration,
                                                         bool ignoreTimeScale) {
    // The rectangle's transform is what moves, but the rectangle is what the tween is tied to, so
    // destroying the rectangle drops the tween.
    return Whole(rect.GetTransform(), rect, &Engine::Transform::Position, &Engine::Transform::SetPosition, target,
                 duration, ignoreTimeScale);
}

std::shared_ptr<TolTweener<glm::vec3>> TolTween::TolLocalScale(Engine::RectTransform& rect, glm::vec3 target,
                                                               float duration, bool ignoreTimeScale) {
    // Has the same split as the rectangle move above: the scale is written to the transform, and
    // the lifetime follows the rectangle.
    return Whole(rect.GetTransform(), rect, &Engine::Transform::LocalScale, &Engine::Transform::SetLocalScale, target,
                 duration, ignoreTimeScale);
}

std::shared_ptr<TolTweener<float>> TolTween::TolFade(Engine::Image& image, float target, float duration,
                                                     bool ignoreTimeScale) {
    Engine::Image* picture = &image;
    // The colour is a plain field, so the lambdas use it directly, with no getter and setter pair
    // to pass. Since only alpha is written, a colour of (1, 0.5, 0, 1) faded to 0 ends as (1, 0.5,
    // 0, 0), and changes made to the other channels meanwhile are kept.
    return Tied<float>(
        image, [picture] { return picture->color.a; }, [picture](float a) { picture->color.a = a; }, target, duration,
        ignoreTimeScale);
}

std::shared_ptr<TolTweener<Engine::Color>> TolTween::TolColor(Engine::Image& image, Engine::Color target,
                                                              float duration, bool ignoreTimeScale) {
    Engine::Image* picture = &image;
    // Writes all four channels, alpha included. If a fade runs on the same image at the same time,
    // both write alpha and the later write in a frame wins.
    return Tied<Engine::Color>(
        image, [picture] { return picture->color; }, [picture](Engine::Color c) { picture->color = c; }, target,
        duration, ignoreTimeScale);
}

// The throw has no getter, setter or maker, and its path depends on elapsed time alone, so no ease
// curve shapes it.
std::shared_ptr<::Tolvane::Tweening::TolProjectileMotion> TolTween::TolProjectileMotion(
    Engine::Transform& transform, glm::vec3 target, float duration, float gravity, bool ignoreTimeScale) {
    // Inside this class the short name means the method itself, so the full name is needed to
    // reach the class of the same name.
    return ::Tolvane::Tweening::TolProjectileMotion::Create(transform, target, duration, gravity, ignoreTimeScale);
}

}  // namespace Tolvane::Tweening
