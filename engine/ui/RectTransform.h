#pragma once
// A UI rectangle: laid out by minimum and maximum anchors (fractions of the parent's rectangle)
// and by offsets from them: the minimum offset (left, bottom) and the maximum offset (right, top).
//
// The parent is the RectTransform of the parent game object; the root of a canvas takes the
// canvas's own rectangle (the scaled screen, or its size for a world-space canvas).
//
// A rectangle that follows the safe area (followsSafeArea) is the part of the screen that no
// notch, camera hole, rounded corner, gesture bar or reserved overlay takes (Screen::SafeAreaMin,
// SafeAreaSize): screens put their controls and texts under one, and their backgrounds beside it
// so they run to the screen's edges. Its anchors and offsets are then ignored and it follows the
// screen at once when the window's size or the insets change (it is computed, not updated once a
// frame); its pivot still places its own origin. Hazard: the safe area is mapped into the
// parent's space by moving only, so its parents must be neither rotated nor scaled (a canvas's
// child, or a child of a rectangle that fills the canvas). Outside a screen-space canvas it is the
// whole canvas. Rotation and
// scale are those of the game object's Transform (local rotation, local scale), applied about
// the pivot. Units are canvas units: screen pixels divided by the canvas's scale factor.

#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace Engine {

class Canvas;

// A rectangle by its bottom-left corner and size.
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 offsetMin{0.0f, 0.0f};
    glm::vec2 offsetMax{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    bool followsSafeArea = false;

    // Position of the pivot relative to the anchors' reference point.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Size beyond the anchors' span.
    glm::vec2 SizeDelta() const { return offsetMax - offsetMin; }
    void SetSizeDelta(glm::vec2 size);

    // Sets anchors, offsets and pivot in one go (a fixed-size box at `position` from the anchors).
    void Set(glm::vec2 anchors, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);

    // The rectangle in its own space, the pivot at the origin.
    UIRect GetRect() const;
    glm::vec2 Size() const { return GetRect().size; }
    // Changes the size along one axis (0: x, 1: y) keeping the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The pivot's place in the parent's space (the parent's pivot at the origin), as the
    // Transform's local position would be; setting it moves the anchored position to match.
    glm::vec2 LocalPosition() const;
    void SetLocalPosition(glm::vec2 position);

    // Rotation about the pivot in degrees (counter-clockwise on the screen) and scale: the
    // Transform's local Z angle and local scale.
    float Rotation() const;
    void SetRotation(float degrees);
    glm::vec3 Scale() const;
    void SetScale(glm::vec3 scale);

    // Own space to the parent's space.
    glm::mat4 LocalToParent() const;
    // What GetRect (for any rectangle but a screen-space root canvas's) and LocalToParent give,
    // from the parent's rectangle in its own space (empty without a parent rectangle), for walks
    // down a tree that know it already.
    UIRect RectIn(const UIRect& parentRect) const;
    glm::mat4 LocalToParentIn(const UIRect& parentRect) const;
    // Own space to the root canvas's space (canvas units, the root's bottom-left at the origin).
    glm::mat4 LocalToCanvas() const;
    // Own space to where the canvas is drawn: screen pixels for a screen-space canvas, world
    // space for a world-space one.
    glm::mat4 LocalToDrawSpace() const;
    // Corners in draw space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // The canvas this rectangle is drawn by (the nearest in itself or its parents), or null.
    Canvas* GetCanvas() const;
    // The root canvas (the outermost), or null.
    Canvas* GetRootCanvas() const;

private:
    RectTransform* ParentRect() const;
    UIRect ParentRectInParentSpace() const;
    // The rectangle in the parent's space, from the anchors and offsets or from the safe area;
    // BoxIn from the parent's rectangle when it is known already.
    UIRect BoxInParent() const;
    UIRect BoxIn(const UIRect& parentRect) const;
    // The safe area in the parent's space, for a rectangle that follows it (and has a parent
    // rectangle and a root canvas); nothing otherwise.
    std::optional<UIRect> SafeBoxInParent() const;
    UIRect AnchoredBoxIn(const UIRect& parentRect) const;
    glm::vec2 PivotInParent() const;
    glm::vec2 PivotIn(const UIRect& parentRect) const;
};

}  // namespace Engine
