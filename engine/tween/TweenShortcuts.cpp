/*
 * Builds ready-made tweens by wrapping a raw pointer to the animated object in a getter and a
 * setter and passing both to TweenSystem::To of that object's runtime. The getter runs inside that
 * call, so the start value is fixed before the handle returns, while the setter first runs on a
 * later advance. SetTarget then ties the tween to the object, and the pointer in the lambdas
 * relies on that tie, so a new shortcut needs it too.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Engine {

// The captured pointers are only used while the target lives: the library checks the target
// before every write.

Tween TweenShortcuts::Move(Transform& transform, glm::vec3 worldPosition, float duration) {
    Transform* t = &transform;
    return TweenSystem::Of(transform.GetRuntime())
        .To([t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, worldPosition, duration)
        .SetTarget(transform);
}

Tween TweenShortcuts::LocalMove(Transform& transform, glm::vec3 localPosition, float duration) {
    Transform* t = &transform;
    return TweenSystem::Of(transform.GetRuntime())
        .To([t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, localPosition, duration)
        .SetTarget(transform);
}

Tween TweenShortcuts::Scale(Transform& transform, glm::vec3 localScale, float duration) {
    Transform* t = &transform;
    return TweenSystem::Of(transform.GetRuntime())
        .To([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, localScale, duration)
        .SetTarget(transform);
}

// Only the end value is uniform. The start is still read per axis, so a scale of (1, 2, 1) tweened
// to 3 reaches (3, 3, 3) with each axis covering its own distance.
Tween TweenShortcuts::Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, glm::vec3{uniformScale}, duration);
}

Tween TweenShortcuts::Rotate(Transform& transform, glm::quat worldRotation, float duration) {
    Transform* t = &transform;
    return TweenSystem::Of(transform.GetRuntime())
        .To([t] { return t->Rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, worldRotation, duration)
        .SetTarget(transform);
}

Tween TweenShortcuts::LocalRotate(Transform& transform, glm::quat localRotation, float duration) {
    Transform* t = &transform;
    return TweenSystem::Of(transform.GetRuntime())
        .To([t] { return t->LocalRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, localRotation, duration)
        .SetTarget(transform);
}

Tween TweenShortcuts::AnchorPosition(RectTransform& rect, glm::vec2 anchoredPosition, float duration) {
    RectTransform* r = &rect;
    return TweenSystem::Of(rect.GetRuntime())
        .To([r] { return r->AnchoredPosition(); }, [r](glm::vec2 v) { r->SetAnchoredPosition(v); }, anchoredPosition,
            duration)
        .SetTarget(rect);
}

// Reads and writes go through the Transform, but the tween is tied to the RectTransform:
// Kill(rect) finds it, while tweens from the Transform overload are found through the Transform.
Tween TweenShortcuts::Scale(RectTransform& rect, glm::vec3 localScale, float duration) {
    Transform* t = &rect.GetTransform();
    return TweenSystem::Of(rect.GetRuntime())
        .To([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, localScale, duration)
        .SetTarget(rect);
}

// Writes alpha as well, so beside a running Fade on the same image the tween created later writes
// last and decides the alpha.
Tween TweenShortcuts::ColorTo(Image& image, Color color, float duration) {
    Image* i = &image;
    return TweenSystem::Of(image.GetRuntime())
        .To([i] { return i->color; }, [i](Color c) { i->color = c; }, color, duration)
        .SetTarget(image);
}

Tween TweenShortcuts::Fade(Image& image, float alpha, float duration) {
    Image* i = &image;
    return TweenSystem::Of(image.GetRuntime())
        .To([i] { return i->color.a; }, [i](float a) { i->color.a = a; }, alpha, duration)
        .SetTarget(image);
}

// The amount is written without a clamp, so an overshooting ease can carry it past the end value
// for some frames.
Tween TweenShortcuts::Fill(Image& image, float fillAmount, float duration) {
    Image* i = &image;
    return TweenSystem::Of(image.GetRuntime())
        .To([i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, fillAmount, duration)
        .SetTarget(image);
}

// Both lambdas hold their own copy of the name, so the caller's string need not outlast this call.
Tween TweenShortcuts::Float(Animator& animator, std::string parameter, float value, float duration) {
    Animator* a = &animator;
    return TweenSystem::Of(animator.GetRuntime())
        .To([a, parameter] { return a->GetFloat(parameter); },
            [a, parameter](float v) { a->SetFloat(parameter, v); }, value, duration)
        .SetTarget(animator);
}

}  // namespace Engine
