/*
 * Works out rectangles from anchors, offsets and a pivot, and builds the matrices that carry them
 * to the canvas and to where it draws. A rectangle's own space has the pivot at its origin;
 * rotation and scale are kept in the object's Transform. Results are not cached, so asking for a
 * rectangle can climb through all its parents. The variants that take a parent rectangle spare
 * that climb for a caller who already has it, except where the safe area is followed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace Engine {

// An offsetMin of (10, 10), a size delta of (100, 40) and a centred pivot give (60, 30).
glm::vec2 RectTransform::AnchoredPosition() const { return offsetMin + SizeDelta() * pivot; }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec2 size = SizeDelta();
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    // Read before the offsets change, so that the pivot stays put: with a centred pivot, growing
    // from 100 to 120 moves each side out by 10.
    const glm::vec2 position = AnchoredPosition();
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

void RectTransform::Set(glm::vec2 anchors, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint) {
    anchorMin = anchorMax = anchors;
    pivot = pivotPoint;
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    offsetMin = {inset, inset};
    offsetMax = {-inset, -inset};
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    // Only the direct parent counts; a plain object in between hides a RectTransform above it.
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* root = nullptr;
    // The climb does not stop at the first canvas, so the last one found is the topmost.
    for (const Transform* at = &GetTransform(); at; at = at->Parent())
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

UIRect RectTransform::ParentRectInParentSpace() const {
    if (const RectTransform* parent = ParentRect()) return parent->GetRect();
    return {};
}

std::optional<UIRect> RectTransform::SafeBoxInParent() const {
    const RectTransform* parent = followsSafeArea ? ParentRect() : nullptr;
    if (!parent) return std::nullopt;
    const Canvas* root = GetRootCanvas();
    if (!root) return std::nullopt;
    // The safe area in the root canvas's space, moved into the parent's.
    const UIRect area = root->SafeRect();
    const glm::vec2 origin{parent->LocalToCanvas() * glm::vec4{0.0f, 0.0f, 0.0f, 1.0f}};
    // A shift by the parent's origin alone: an area starting at (0, 40) with the parent's origin
    // at (270, 480) starts at (-270, -440) in the parent's space.
    return UIRect{area.min - origin, area.size};
}

UIRect RectTransform::AnchoredBoxIn(const UIRect& parent) const {
    // In a parent from (-100, -50) of size (200, 100), anchors 0 to 1 with offsets of 10 and -10
    // give (-90, -40) to (90, 40), a size of (180, 80).
    const glm::vec2 low = parent.min + parent.size * anchorMin + offsetMin;
    const glm::vec2 high = parent.min + parent.size * anchorMax + offsetMax;
    return {low, high - low};
}

UIRect RectTransform::BoxInParent() const {
    // The safe area replaces the anchors and offsets altogether; they apply only when there is no
    // such box.
    if (const std::optional<UIRect> safe = SafeBoxInParent()) return *safe;
    return AnchoredBoxIn(ParentRectInParentSpace());
}

UIRect RectTransform::BoxIn(const UIRect& parentRect) const {
    if (const std::optional<UIRect> safe = SafeBoxInParent()) return *safe;
    return AnchoredBoxIn(parentRect);
}

UIRect RectTransform::GetRect() const {
    const Canvas* own = GetGameObject().GetComponent<Canvas>();
    // A root overlay canvas takes its size from the canvas, not from its anchors. RectIn has no
    // such case, so it does not suit that canvas's own rectangle.
    if (own && own->IsRootCanvas() && own->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        const glm::vec2 size = own->Size();
        return {-size * pivot, size};
    }
    const glm::vec2 size = BoxInParent().size;
    // A size of (200, 100) with pivot (0.5, 0) starts at (-100, 0), which leaves the pivot at the
    // origin.
    return {-size * pivot, size};
}

UIRect RectTransform::RectIn(const UIRect& parentRect) const {
    const glm::vec2 size = BoxIn(parentRect).size;
    return {-size * pivot, size};
}

glm::vec2 RectTransform::PivotInParent() const {
    const UIRect box = BoxInParent();
    return box.min + box.size * pivot;
}

glm::vec2 RectTransform::PivotIn(const UIRect& parentRect) const {
    const UIRect box = BoxIn(parentRect);
    return box.min + box.size * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    const UIRect parent = ParentRectInParentSpace();
    const float span = parent.size[axis] * (anchorMax[axis] - anchorMin[axis]);
    glm::vec2 delta = SizeDelta();
    // The final size is the anchored span plus the delta: in a parent 400 wide, anchors 0.25 to
    // 0.75 span 200, so a width of 300 needs a delta of 100.
    delta[axis] = size - span;
    SetSizeDelta(delta);
}

glm::vec2 RectTransform::LocalPosition() const { return PivotInParent(); }

void RectTransform::SetLocalPosition(glm::vec2 position) {
    // The anchors add the same amount before and after, so moving the anchored position by the
    // difference moves the pivot by exactly that.
    SetAnchoredPosition(AnchoredPosition() + (position - PivotInParent()));
}

float RectTransform::Rotation() const {
    float z = GetTransform().LocalEulerAngles().z;
    // Brings angles above 180 into the negative range, so 350 reads as -10.
    return z > 180.0f ? z - 360.0f : z;
}

void RectTransform::SetRotation(float degrees) {
    glm::vec3 euler = GetTransform().LocalEulerAngles();
    euler.z = degrees;
    GetTransform().SetLocalEulerAngles(euler);
}

glm::vec3 RectTransform::Scale() const { return GetTransform().LocalScale(); }
void RectTransform::SetScale(glm::vec3 scale) { GetTransform().SetLocalScale(scale); }

// The engine turns +X towards +Y for a positive Z angle seen from the front (-Z), which is
// counter-clockwise on the screen, as UI rotations are.
glm::mat4 RectTransform::LocalToParent() const { return LocalToParentIn(ParentRectInParentSpace()); }

glm::mat4 RectTransform::LocalToParentIn(const UIRect& parentRect) const {
    const Transform& transform = GetTransform();
    const glm::vec2 at = PivotIn(parentRect);
    // Applied right to left: scale, rotate, then move to the pivot's place. Since the pivot is the
    // origin, scaling and turning happen around it.
    return glm::translate(glm::mat4{1.0f}, glm::vec3{at, 0.0f}) * glm::mat4_cast(transform.LocalRotation()) *
           glm::scale(glm::mat4{1.0f}, transform.LocalScale());
}

glm::mat4 RectTransform::LocalToCanvas() const {
    const Canvas* own = GetGameObject().GetComponent<Canvas>();
    if (own && own->IsRootCanvas()) {
        const UIRect rect = GetRect();
        // Puts the root canvas's lower-left corner at (0, 0), which is where canvas space begins.
        return glm::translate(glm::mat4{1.0f}, glm::vec3{-rect.min, 0.0f});
    }
    if (const RectTransform* parent = ParentRect()) return parent->LocalToCanvas() * LocalToParent();
    return LocalToParent();
}

glm::mat4 RectTransform::LocalToDrawSpace() const {
    const Canvas* root = GetRootCanvas();
    if (!root) return LocalToCanvas();
    return root->CanvasToDrawSpace() * LocalToCanvas();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const UIRect rect = GetRect();
    const glm::mat4 m = LocalToDrawSpace();
    const glm::vec2 lo = rect.min, hi = rect.Max();
    auto at = [&](float x, float y) { return glm::vec3{m * glm::vec4{x, y, 0.0f, 1.0f}}; };
    // The order is lower left, upper left, upper right, lower right, as seen in the rectangle's
    // own space.
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

}  // namespace Engine
