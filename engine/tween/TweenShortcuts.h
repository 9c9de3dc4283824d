#pragma once
// One-call tweens of the properties the game animates most. Each reads the property now, tweens
// it to the end value over `duration` seconds with the library's default ease, and is tied to the
// object it animates: the tween is dropped if that object is destroyed, and
// TweenSystem::Kill(object) finds it. Chain settings on the returned handle as usual.

#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace Engine {

class Animator;
class Image;
class RectTransform;
class Transform;

class TweenShortcuts {
public:
    TweenShortcuts() = delete;

    // Transforms.
    static Tween Move(Transform& transform, glm::vec3 worldPosition, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 localPosition, float duration);
    static Tween Scale(Transform& transform, glm::vec3 localScale, float duration);
    static Tween Scale(Transform& transform, float uniformScale, float duration);
    // Rotations take the shorter way round.
    static Tween Rotate(Transform& transform, glm::quat worldRotation, float duration);
    static Tween LocalRotate(Transform& transform, glm::quat localRotation, float duration);

    // UI rectangles: the anchored position, and the scale of the rectangle's transform.
    static Tween AnchorPosition(RectTransform& rect, glm::vec2 anchoredPosition, float duration);
    static Tween Scale(RectTransform& rect, glm::vec3 localScale, float duration);

    // Images: the whole colour, the alpha alone (red, green and blue keep whatever they are),
    // and the fill amount.
    static Tween ColorTo(Image& image, Color color, float duration);
    static Tween Fade(Image& image, float alpha, float duration);
    static Tween Fill(Image& image, float fillAmount, float duration);

    // An animator's float parameter.
    static Tween Float(Animator& animator, std::string parameter, float value, float duration);
};

}  // namespace Engine
