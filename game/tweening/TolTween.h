#pragma once
// The factory of the game's own tweens. Each call makes a live tween at once (see TolCore.h for
// the time step rule and TolTweenManager.h for the frame walk); chain SetEaseFunction,
// SetDynamicRoute and OnComplete on the result.
//
// Shortcuts read the property through a getter and write it through a setter, and are tied to
// the object they animate (dropped, without writing, once it is destroyed). A single-axis
// shortcut writes back only its own component: the setter reads the property, replaces that one
// component and writes it back, so movement of the other components by others is kept. Rotation
// shortcuts tween the Euler angles (degrees) as plain numbers from the angles reported at
// creation, with no wrap-around: from 350 to 10 degrees the angle runs down through 180.

#include "game/tweening/TolDelayedCall.h"
#include "game/tweening/TolProjectileMotion.h"
#include "game/tweening/TolTweener.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>

namespace Tolvane::Tweening {

class TolTween {
public:
    TolTween() = delete;

    // Runs `action` after `delay` seconds.
    static std::shared_ptr<TolDelayedCall> DelayedCall(Engine::Runtime& runtime, float delay,
                                                       std::function<void()> action, bool ignoreTimeScale = false);

    // Tweens the value behind `getter`/`setter` to `target` over `duration` seconds.
    static std::shared_ptr<TolTweener<Engine::Color>> To(Engine::Runtime& runtime, std::function<Engine::Color()> getter,
                                                         std::function<void(Engine::Color)> setter,
                                                         Engine::Color target, float duration,
                                                         bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<glm::vec4>> To(Engine::Runtime& runtime, std::function<glm::vec4()> getter,
                                                     std::function<void(glm::vec4)> setter, glm::vec4 target,
                                                     float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<glm::vec3>> To(Engine::Runtime& runtime, std::function<glm::vec3()> getter,
                                                     std::function<void(glm::vec3)> setter, glm::vec3 target,
                                                     float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<glm::vec2>> To(Engine::Runtime& runtime, std::function<glm::vec2()> getter,
                                                     std::function<void(glm::vec2)> setter, glm::vec2 target,
                                                     float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> To(Engine::Runtime& runtime, std::function<float()> getter,
                                                 std::function<void(float)> setter, float target, float duration,
                                                 bool ignoreTimeScale = false);

    // World position.
    static std::shared_ptr<TolTweener<glm::vec3>> TolMove(Engine::Transform& transform, glm::vec3 target,
                                                          float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolMoveX(Engine::Transform& transform, float target, float duration,
                                                       bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolMoveY(Engine::Transform& transform, float target, float duration,
                                                       bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolMoveZ(Engine::Transform& transform, float target, float duration,
                                                       bool ignoreTimeScale = false);
    // Local position.
    static std::shared_ptr<TolTweener<glm::vec3>> TolLocalMove(Engine::Transform& transform, glm::vec3 target,
                                                               float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalMoveX(Engine::Transform& transform, float target, float duration,
                                                            bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalMoveY(Engine::Transform& transform, float target, float duration,
                                                            bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalMoveZ(Engine::Transform& transform, float target, float duration,
                                                            bool ignoreTimeScale = false);
    // Local scale.
    static std::shared_ptr<TolTweener<glm::vec3>> TolLocalScale(Engine::Transform& transform, glm::vec3 target,
                                                                float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalScaleX(Engine::Transform& transform, float target,
                                                             float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalScaleY(Engine::Transform& transform, float target,
                                                             float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalScaleZ(Engine::Transform& transform, float target,
                                                             float duration, bool ignoreTimeScale = false);
    // World rotation as Euler angles in degrees.
    static std::shared_ptr<TolTweener<glm::vec3>> TolRotate(Engine::Transform& transform, glm::vec3 target,
                                                            float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolRotateX(Engine::Transform& transform, float target, float duration,
                                                         bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolRotateY(Engine::Transform& transform, float target, float duration,
                                                         bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolRotateZ(Engine::Transform& transform, float target, float duration,
                                                         bool ignoreTimeScale = false);
    // Local rotation as Euler angles in degrees.
    static std::shared_ptr<TolTweener<glm::vec3>> TolLocalRotate(Engine::Transform& transform, glm::vec3 target,
                                                                 float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalRotateX(Engine::Transform& transform, float target,
                                                              float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalRotateY(Engine::Transform& transform, float target,
                                                              float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<float>> TolLocalRotateZ(Engine::Transform& transform, float target,
                                                              float duration, bool ignoreTimeScale = false);

    // UI rectangles: world position and local scale of the rectangle's transform.
    static std::shared_ptr<TolTweener<glm::vec3>> TolMove(Engine::RectTransform& rect, glm::vec3 target,
                                                          float duration, bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<glm::vec3>> TolLocalScale(Engine::RectTransform& rect, glm::vec3 target,
                                                                float duration, bool ignoreTimeScale = false);

    // UI images: the alpha alone (red, green and blue untouched), or the whole colour.
    static std::shared_ptr<TolTweener<float>> TolFade(Engine::Image& image, float target, float duration,
                                                      bool ignoreTimeScale = false);
    static std::shared_ptr<TolTweener<Engine::Color>> TolColor(Engine::Image& image, Engine::Color target,
                                                               float duration, bool ignoreTimeScale = false);

    // Throws `transform` along a ballistic arc to `target` (world) in `duration` seconds.
    static std::shared_ptr<::Tolvane::Tweening::TolProjectileMotion> TolProjectileMotion(
        Engine::Transform& transform, glm::vec3 target, float duration, float gravity = -9.81f,
        bool ignoreTimeScale = false);
};

}  // namespace Tolvane::Tweening
