/*
 * Works out a canvas's scale, size and transform into draw space, and gathers the graphics below
 * it into a draw list. Scale, safe area and draw matrix belong to the outermost canvas, so a
 * nested one passes those questions up, while Size answers for the canvas itself. Enabled canvases
 * register in a list held per runtime, from which RootCanvases picks the outermost ones and sorts
 * them.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

void Canvas::Awake() {
    // A canvas means pointer events to deliver; the event system follows input from now on.
    EventSystem::Of(GetRuntime());
}

// Whether an outer canvas is enabled plays no part: a disabled one above still makes this one
// nested.
bool Canvas::IsRootCanvas() const {
    for (const Transform* at = GetTransform().Parent(); at; at = at->Parent())
        if (at->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    if (const Canvas* root = GetRootCanvasOf(*this); root != this) return root->ScaleFactor();
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    const Screen& screen = GetRuntime().GetScreen();
    // Keeps the divisions below away from zero when a reference side is 0 or negative.
    const glm::vec2 reference = glm::max(referenceResolution, glm::vec2{1.0f});
    if (screenMatchMode == ScreenMatchMode::Expand) {
        const glm::vec2 ratio = screen.SafeAreaSize() / reference;
        // The smaller ratio lets the whole reference area fit: a safe area of 2000 x 1500 against
        // 1000 x 1000 gives 1.5, not 2.
        return std::min(ratio.x, ratio.y);
    }
    const float w = static_cast<float>(std::max(screen.width, 1)) / reference.x;
    const float h = static_cast<float>(std::max(screen.height, 1)) / reference.y;
    // Blended in log space, so that halving one side and doubling the other keeps the scale.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With w = 2, h = 0.5 and an even match the logarithms 1 and -1 cancel and the scale is 1,
    // where a plain average would give 1.25.
    return std::pow(2.0f, std::log2(w) * (1.0f - match) + std::log2(h) * match);
}

// Goes on to the top of the hierarchy instead of stopping at the first canvas found, so the last
// match is the outermost. With none above, the canvas is its own root.
const Canvas* Canvas::GetRootCanvasOf(const Canvas& canvas) {
    const Canvas* root = &canvas;
    for (const Transform* at = canvas.GetTransform().Parent(); at; at = at->Parent())
        if (const Canvas* outer = at->GetGameObject().GetComponent<Canvas>()) root = outer;
    return root;
}

glm::vec2 Canvas::Size() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay && IsRootCanvas()) {
        const Screen& screen = GetRuntime().GetScreen();
        // Pixels become canvas units: 1920 x 1080 at a scale of 2 is 960 x 540.
        return glm::vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)} / ScaleFactor();
    }
    if (const RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) return rect->GetRect().size;
    return {0.0f, 0.0f};
}

// For a nested canvas the result is in the root's units. A world-space root has no screen edges to
// avoid, so its full size counts as safe.
UIRect Canvas::SafeRect() const {
    if (const Canvas* root = GetRootCanvasOf(*this); root != this) return root->SafeRect();
    if (renderMode == CanvasRenderMode::WorldSpace) return {{0.0f, 0.0f}, Size()};
    const Screen& screen = GetRuntime().GetScreen();
    const float scale = ScaleFactor();
    return {screen.SafeAreaMin() / scale, screen.SafeAreaSize() / scale};
}

glm::mat4 Canvas::CanvasToDrawSpace() const {
    const Canvas* root = GetRootCanvasOf(*this);
    if (root != this) return root->CanvasToDrawSpace();
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return glm::scale(glm::mat4{1.0f}, glm::vec3{ScaleFactor(), ScaleFactor(), 1.0f});
    // World space: the root rectangle's own space is the object's local space.
    glm::vec2 low{0.0f};
    if (const RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) low = rect->GetRect().min;
    // The shift applies first: with a rectangle minimum of (-50, -20), canvas point (0, 0) becomes
    // local (-50, -20) and only then goes to world space.
    return GetTransform().LocalToWorld() * glm::translate(glm::mat4{1.0f}, glm::vec3{low, 0.0f});
}

namespace {
// Visits a parent before its children, and that order carries over to the draw list. An inactive
// object or a disabled nested canvas cuts off its whole subtree; the starting canvas's own enabled
// state is not tested.
void Collect(const Transform& node, bool isRoot, std::vector<Graphic*>& out) {
    const GameObject& object = node.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    if (!isRoot)
        if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
    std::vector<Graphic*> own;
    object.GetComponents<Graphic>(own);
    for (Graphic* graphic : own)
        if (graphic->Enabled()) out.push_back(graphic);
    for (const Transform* child : node.Children()) Collect(*child, false, out);
}
}  // namespace

// Appends to the vector without clearing it, unlike RootCanvases.
void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(GetTransform(), true, out); }

void Canvas::Build(UIDrawList& list) const {
    std::vector<Graphic*> graphics;
    CollectGraphics(graphics);
    for (const Graphic* graphic : graphics)
        if (const RectTransform* rect = graphic->GetRectTransform()) graphic->Populate(list, rect->LocalToDrawSpace());
}

namespace {
struct ActiveCanvases {
    std::vector<Canvas*> canvases;
};
}  // namespace

// Entries sit in the order of enabling, which changes when a canvas is switched off and on, so
// RootCanvases sorts by id first.
void Canvas::OnEnable() { GetRuntime().Global<ActiveCanvases>().canvases.push_back(this); }

void Canvas::OnDisable() { std::erase(GetRuntime().Global<ActiveCanvases>().canvases, this); }

std::vector<Canvas*> Canvas::RootCanvases(Runtime& runtime) {
    std::vector<Canvas*> roots;
    RootCanvases(runtime, roots);
    return roots;
}

void Canvas::RootCanvases(Runtime& runtime, std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* canvas : runtime.Global<ActiveCanvases>().canvases)
        if (canvas->IsRootCanvas()) roots.push_back(canvas);
    // Creation order first, as a search of the scene would give, then the sorting order.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->InstanceId() < b->InstanceId(); });
    // Needs the stable sort to keep the id order among equals: ids 1 and 3 at order 1 and id 2 at
    // order 0 come out as 2, 1, 3.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace Engine
