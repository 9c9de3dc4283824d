#pragma once
// A canvas: the root of a tree of UI rectangles and graphics, drawn over the screen
// (ScreenSpaceOverlay) or placed in the world by its Transform (WorldSpace).
//
// - Shown while the component is enabled and its object active. A canvas inside another canvas
//   ("nested") is laid out as an ordinary rectangle of its parent, and disabling it hides only
//   its own subtree; that is how UI panels show and hide.
// - Root canvases draw in order of sortingOrder (lower first), then creation order. Inside a
//   canvas, children draw after (over) their parents, siblings in order.
// - A screen-space canvas scales with the screen: canvas units = pixels / ScaleFactor(). With
//   ScreenMatchMode::Expand (the default) the factor is the smaller of the safe area's width and
//   height ratios to referenceResolution, so the safe area is never smaller than the reference
//   in canvas units, whatever the phone's shape: a layout made for the reference size, anchored
//   to the edges of the safe area (RectTransform::followsSafeArea), holds on every screen, and
//   the longer side gains room. With MatchWidthOrHeight the factor blends the screen's width and
//   height ratios (matchWidthOrHeight 0: width only, 1: height only) and the canvas may end up
//   narrower or shorter than the reference.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace Engine {

class Camera;
class Graphic;
class Runtime;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

class Canvas final : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    glm::vec2 referenceResolution{540.0f, 960.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight only
    // A world-space canvas is hit-tested through this camera; none: the main camera.
    Camera* worldCamera = nullptr;

    void Awake() override;

    // True when no parent object has a canvas.
    bool IsRootCanvas() const;
    // Screen pixels per canvas unit (1 for world-space canvases).
    float ScaleFactor() const;
    // The canvas's size in canvas units: the scaled screen, or its rectangle in world space.
    glm::vec2 Size() const;
    // The screen's safe area in canvas units, from the canvas's bottom-left corner; the whole
    // canvas for a world-space one.
    UIRect SafeRect() const;
    // Canvas units (bottom-left origin) to draw space: pixels, or the world.
    glm::mat4 CanvasToDrawSpace() const;

    // Graphics of this canvas in drawing order, skipping hidden ones (inactive objects, disabled
    // graphics and the subtrees of disabled nested canvases).
    void CollectGraphics(std::vector<Graphic*>& out) const;
    // Appends this canvas's quads to `list`, in draw space.
    void Build(UIDrawList& list) const;

    // Root canvases that are shown, in drawing order.
    static std::vector<Canvas*> RootCanvases(Runtime& runtime);
    // The same into `out` (emptied first), for callers that ask every frame.
    static void RootCanvases(Runtime& runtime, std::vector<Canvas*>& out);

    // Canvases keep a list of the active ones, so the per-frame pointer test need not search.
    void OnEnable() override;
    void OnDisable() override;

private:
    static const Canvas* GetRootCanvasOf(const Canvas& canvas);
};

}  // namespace Engine
