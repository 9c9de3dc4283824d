/*
 * Finds the graphic under a point by walking each root canvas's tree backwards and stopping at the
 * first hit. At orders the canvases, Walk recurses through the objects, and Hits works out a
 * placement only after a graphic has passed the cheaper checks. Placements sit on the recursion's
 * stack and point at their parent's, so siblings share whatever has already been worked out for an
 * ancestor.
 */
#include "engine/ui/GraphicHitTest.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

Graphic* GraphicHitTest::At(glm::vec2 screen) {
    Canvas::RootCanvases(runtime, roots);
    // The world-space canvases go last in this order and so are asked first.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        // Two canvases of the same kind compare as equal, so the stable sort keeps them in the
        // order RootCanvases gave.
        return aOverlay != bOverlay ? aOverlay : false;
    });
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        Root root{.canvas = *canvas, .worldSpace = (*canvas)->renderMode == CanvasRenderMode::WorldSpace};
        if (Graphic* hit = Walk((*canvas)->GetTransform(), nullptr, root, screen)) return hit;
    }
    return nullptr;
}

const RectTransform* GraphicHitTest::RectOf(Placement& node) {
    if (!node.rectKnown) {
        node.rect = node.object->GetComponent<RectTransform>();
        // The flag, not the pointer, records that the lookup was done, so an object without a
        // RectTransform is not searched again for each of its graphics or children.
        node.rectKnown = true;
    }
    return node.rect;
}

// What RectTransform::GetRect and LocalToCanvas give, from the parent's placement. Below the root
// canvas no rectangle is a root canvas's, so each is laid out in its parent's rectangle.
void GraphicHitTest::Place(Placement& node) {
    if (node.placed) return;
    node.placed = true;
    const RectTransform* rect = RectOf(node);
    // The root canvas's own object has no parent placement; its full computation ends the
    // recursion.
    if (!node.parent) {
        node.local = rect->GetRect();
        node.toCanvas = rect->LocalToCanvas();
        return;
    }
    Placement& parent = *node.parent;
    // A parent without a RectTransform cuts the chain: the child is laid out in an empty rectangle
    // at the origin, and ancestors further up do not count.
    if (!RectOf(parent)) {
        node.local = rect->RectIn({});
        node.toCanvas = rect->LocalToParentIn({});
        return;
    }
    Place(parent);
    node.local = rect->RectIn(parent.local);
    node.toCanvas = parent.toCanvas * rect->LocalToParentIn(parent.local);
}

bool GraphicHitTest::Hits(Placement& node, Root& root, glm::vec2 screen) {
    if (!RectOf(node)) return false;
    Place(node);
    // Filled once per root canvas, then shared by every later test in its tree.
    if (!root.placed) {
        root.canvasToDraw = root.canvas->CanvasToDrawSpace();
        if (root.worldSpace) root.camera = root.canvas->worldCamera ? root.canvas->worldCamera : Camera::Main(runtime);
        root.placed = true;
    }
    return Graphic::RectContainsScreenPoint(screen, node.local, root.canvasToDraw * node.toCanvas, root.worldSpace,
                                            root.camera);
}

// Children draw after (over) their parent's graphics, later siblings over earlier ones.
Graphic* GraphicHitTest::Walk(const Transform& transform, Placement* parent, Root& root, glm::vec2 screen) {
    const GameObject& object = transform.GetGameObject();
    if (!object.ActiveInHierarchy()) return nullptr;
    // A disabled nested canvas hides its subtree.
    if (parent)
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) return nullptr;
    // Children keep a pointer to this local, which is valid because their walks end before this
    // call returns.
    Placement node{.parent = parent, .object = &object};
    const std::vector<Transform*>& children = transform.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* hit = Walk(*children[i], &node, root, screen)) return hit;
    const auto& components = object.Components();
    for (size_t i = components.size(); i-- > 0;) {
        Graphic* graphic = DynamicCast<Graphic>(components[i].get());
        if (graphic && graphic->Enabled() && graphic->raycastTarget && Hits(node, root, screen)) return graphic;
    }
    return nullptr;
}

}  // namespace Engine
