/*
 * Audits the screen layout of a runtime's overlay canvases and records what it finds as readable
 * findings. The constructor does all the work: it lists the collected graphics in drawing order,
 * picks from them the controls and labels to be judged, and notes what lies over each. Check then
 * judges those items alone and in pairs, while CheckCallouts and CheckLandmarks compare against
 * the full drawn list. Positions in that list stand for depth throughout, so it must stay in
 * drawing order and unfiltered.
 */
#include "engine/ui/LayoutAudit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutMarks.h"
#include "engine/ui/PannedContent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

namespace Engine {

namespace {

// A rectangle on the screen, in pixels from the bottom-left corner.
struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
};

// Takes all four corners through the transform, so a rotated rectangle gives the upright box
// around it. The result is in pixels because the constructor keeps only overlay canvases.
Box OnScreen(const RectTransform& rect, const UIRect& local) {
    const glm::mat4 toScreen = rect.LocalToDrawSpace();
    // Starts inside out, so that the first corner replaces both limits.
    Box box{glm::vec2{1e30f}, glm::vec2{-1e30f}};
    for (const glm::vec2 corner : {local.min, local.Max(), glm::vec2{local.min.x, local.Max().y}, glm::vec2{local.Max().x, local.min.y}}) {
        const glm::vec2 at{toScreen * glm::vec4{corner, 0.0f, 1.0f}};
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

// The shared area must be more than `tolerance` wide and also more than that high. With a
// tolerance of 1, boxes sharing a strip exactly 1 pixel wide do not intersect; with 0, boxes that
// merely touch do not either.
bool Intersects(const Box& a, const Box& b, float tolerance) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.max, b.max);
    return high.x - low.x > tolerance && high.y - low.y > tolerance;
}

// Names from the root down, joined by slashes, so that a finding tells apart objects of the same
// name under different parents.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* at = object.GetTransform().Parent(); at; at = at->Parent()) path = at->GetGameObject().Name() + "/" + path;
    return path;
}

// The object itself counts as well as its ancestors. A disabled PannedContent is passed over and
// the search goes on upwards.
bool InPannedContent(const GameObject& object) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent())
        if (const auto* panned = at->GetGameObject().GetComponent<PannedContent>(); panned && panned->Enabled()) return true;
    return false;
}

// The control that a graphic belongs to: the nearest object at or above it with a usable
// selectable, or none.
const GameObject* OwningControl(const GameObject& object) {
    // A selectable that is inactive or disabled does not end the search, so a label under one can
    // still belong to a control further up.
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent())
        if (const auto* selectable = at->GetGameObject().GetComponent<Selectable>(); selectable && selectable->IsActiveAndEnabled())
            return &at->GetGameObject();
    return nullptr;
}

std::string Pixels(const Box& box) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", box.min.x, box.min.y, box.max.x, box.max.y);
}

}  // namespace

// A graphic with its box on the screen and its canvas's pixels per unit. Nothing is dropped for
// being transparent or empty here; each check decides that for itself.
struct LayoutAudit::Drawn {
    const Graphic* graphic;
    Box box;
    float scale;
};

// A control or label under judgement. Its box is the text's own bounds for a label and the whole
// rectangle for a control. The pointers are borrowed from the scene and are used only while the
// constructor runs.
struct LayoutAudit::Item {
    const Graphic* graphic = nullptr;
    const GameObject* object = nullptr;  // the control's or the label's object
    const GameObject* owner = nullptr;   // the control it belongs to, or the object itself
    // Index into the drawn list, which CheckCallouts compares with a callout piece's index to tell
    // which of the two is on top.
    size_t order = 0;                    // place in the drawing order
    Box box;
    float scale = 1.0f;                  // pixels per canvas unit
    bool control = false;
    bool usable = false;  // a control that takes taps now
    bool behindModal = false;
    const GameObject* coveredBy = nullptr;
};

std::string LayoutAudit::Finding::Describe() const {
    // Indexed by the rule's numeric value, so the names must stay in the order of Rule's
    // enumerators, and a new rule needs its name at the matching place.
    static constexpr const char* names[] = {"outside the safe area", "text overflows", "overlaps", "smaller than a fingertip",
                                            "covered", "under a hint for another control", "under a banner"};
    std::string line = object + ": " + names[static_cast<int>(rule)];
    if (!other.empty()) line += " " + other;
    if (!detail.empty()) line += " (" + detail + ")";
    return line;
}

LayoutAudit::LayoutAudit(Runtime& runtime, Options given) : options(given) {
    const Screen& screen = runtime.GetScreen();
    const Box whole{{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};

    // Everything drawn, in drawing order.
    std::vector<Drawn> drawn;
    std::vector<Graphic*> graphics;
    for (const Canvas* root : Canvas::RootCanvases(runtime)) {
        // World-space and other canvases are left out, since the boxes are compared with the
        // screen in pixels.
        if (root->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
        graphics.clear();
        root->CollectGraphics(graphics);
        for (const Graphic* graphic : graphics)
            if (const RectTransform* rect = graphic->GetRectTransform())
                drawn.push_back({graphic, OnScreen(*rect, rect->GetRect()), root->ScaleFactor()});
    }

    std::vector<Item> items;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Graphic& graphic = *drawn[i].graphic;
        const GameObject& object = graphic.GetGameObject();
        // Panned content is not judged as an item, but it stays in the drawn list, where it can
        // still cover something and where CheckLandmarks looks for it.
        if (InPannedContent(object)) continue;
        Item item{.graphic = &graphic, .object = &object, .order = i, .box = drawn[i].box, .scale = drawn[i].scale};
        if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
            if (text->text.empty() || text->DrawColor().a <= 0.01f) continue;
            // The text's bounds replace the rectangle, so the empty part of a wide label does not
            // count as overlapping or covered.
            item.box = OnScreen(*graphic.GetRectTransform(), text->TextBounds());
        } else {
            // Only a graphic on the selectable's own object stands for the control. Its other
            // pictures make no items of their own, which keeps one control from being reported
            // once for each piece.
            const auto* selectable = object.GetComponent<Selectable>();
            if (!selectable || !selectable->IsActiveAndEnabled()) continue;
            // A control that shows a value without taking taps (a progress bar) is still seen.
            if (!graphic.raycastTarget && selectable->IsInteractable()) continue;
            item.control = true;
            item.usable = selectable->IsInteractable();
        }
        if (!Intersects(item.box, whole, 0.0f)) continue;  // off the screen: not shown
        const GameObject* control = OwningControl(object);
        // A label inside a button is owned by the button, so the button's other pieces drawn later
        // do not count as covering it. A label with no control owns itself.
        item.owner = control ? control : &object;
        // Over it: what is drawn later, is not its own control's, and hides or takes the taps. Behind a
        // modal layer, what hides it still counts: a hint over it must not point it out.
        for (size_t j = i + 1; j < drawn.size() && !(item.behindModal && item.coveredBy); ++j) {
            // Only images can cover an item in this loop; text drawn over it does not hide it. An
            // image that takes taps counts however faint it is, any other only from half opacity.
            const auto* image = dynamic_cast<const Image*>(drawn[j].graphic);
            if (!image || (!image->raycastTarget && image->DrawColor().a < 0.5f)) continue;
            if (image->GetTransform().IsChildOf(item.owner->GetTransform())) continue;
            const Box& over = drawn[j].box;
            // An image reaching all four screen edges, give or take the tolerance, is a modal
            // layer and not a cover. On a 1000 x 500 screen with a tolerance of 1, a box from (1,
            // 1) to (999, 499) still qualifies.
            if (over.min.x <= options.tolerance && over.min.y <= options.tolerance &&
                over.max.x >= whole.max.x - options.tolerance && over.max.y >= whole.max.y - options.tolerance) {
                item.behindModal = true;
            } else if (!item.coveredBy && image->ContainsScreenPoint(item.box.Center())) {
                // The first later image over the item's centre is kept. An item hidden only at its
                // side is not covered, so it remains open to the overlap check.
                item.coveredBy = &image->GetGameObject();
            }
        }
        items.push_back(item);
    }
    // Runs after the item loop is complete, because the pair test needs the covered and modal
    // marks of both items.
    Check(items, screen);
    CheckCallouts(items, drawn);
    CheckLandmarks(drawn, screen);
}

void LayoutAudit::CheckCallouts(const std::vector<Item>& items, const std::vector<Drawn>& drawn) {
    // Each thing under a callout once, however many of the callout's pieces (bubble, text, arrow)
    // lie over it.
    std::set<std::pair<const GameObject*, const Callout*>> found;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Graphic& piece = *drawn[i].graphic;
        const Callout* callout = piece.GetGameObject().GetComponentInParent<Callout>();
        if (!callout) continue;
        Box box = drawn[i].box;
        if (const auto* text = dynamic_cast<const Text*>(&piece)) {
            if (text->text.empty()) continue;
            box = OnScreen(*piece.GetRectTransform(), text->TextBounds());
        } else if (piece.DrawColor().a < 0.5f) {
            continue;
        }
        // May be null. Then only the callout's own parts are exempt, and the finding carries no
        // detail.
        const Transform* target = callout->target.Get();
        for (const Item& item : items) {
            // Hidden under something else already, or drawn over the callout: not under it.
            if (item.coveredBy || item.order > i) continue;
            const Transform& at = item.object->GetTransform();
            // A callout may lie over its own parts and over the thing it points at, including
            // whatever is inside that target.
            if (at.IsChildOf(callout->GetTransform()) || (target && at.IsChildOf(*target))) continue;
            // The pair is inserted only once an intersection is known. Inserting first would mark
            // it as found by a piece that misses the item, and a later piece that does hit would
            // then be dropped.
            if (!Intersects(item.box, box, options.tolerance) || !found.insert({item.object, callout}).second) continue;
            findings.push_back({Rule::UnderCallout, PathOf(*item.object), PathOf(callout->GetGameObject()),
                                target ? "it points at " + PathOf(target->GetGameObject()) : std::string{}});
        }
    }
}

void LayoutAudit::CheckLandmarks(const std::vector<Drawn>& drawn, const Screen& screen) {
    const Box whole{{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    // Panned content runs under the notch and the gesture bar as it runs off the screen's edges.
    const Engine::ScreenInsets& in = screen.safeInsets;
    // Insets are measured inwards from each edge: a 1000 wide screen with 40 on the left and 20 on
    // the right is safe from x = 40 to 980.
    const Box safe{{in.left, in.bottom}, {whole.max.x - in.right, whole.max.y - in.top}};
    for (size_t i = 0; i < drawn.size(); ++i) {
        const GameObject& object = drawn[i].graphic->GetGameObject();
        const Landmark* landmark = object.GetComponent<Landmark>();
        if (!landmark) continue;
        const Box& place = drawn[i].box;
        if (!Intersects(place, safe, 0.0f)) continue;  // panned out of view
        // The nearest panned content around the landmark. Whatever else moves inside it belongs to
        // the same map and is not taken for a banner.
        const Transform* content = nullptr;
        for (const Transform* at = &object.GetTransform(); at && !content; at = at->Parent())
            if (at->GetGameObject().GetComponent<PannedContent>()) content = at;
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const Graphic& over = *drawn[j].graphic;
            const Transform& overAt = over.GetTransform();
            if (overAt.IsChildOf(object.GetTransform()) || (content && overAt.IsChildOf(*content))) continue;
            const auto* text = dynamic_cast<const Text*>(&over);
            Box box = drawn[j].box;
            if (text) {
                if (text->text.empty() || text->DrawColor().a <= 0.01f) continue;
                box = OnScreen(*over.GetRectTransform(), text->TextBounds());
            } else if (!over.raycastTarget && over.DrawColor().a < 0.5f) {
                continue;
            }
            // Boxes are compared here, not centres, so a banner over just a corner of the landmark
            // is enough once it passes the tolerance both ways.
            if (!Intersects(place, box, options.tolerance)) continue;
            // A layer over the whole screen puts the map behind it, out of play: not a banner.
            if (!text && box.min.x <= options.tolerance && box.min.y <= options.tolerance &&
                box.max.x >= whole.max.x - options.tolerance && box.max.y >= whole.max.y - options.tolerance)
                break;
            findings.push_back({Rule::UnderBanner, PathOf(object), PathOf(over.GetGameObject()), Pixels(place)});
            // One finding for each landmark graphic, naming the lowest banner over it; those
            // higher up are not looked at.
            break;
        }
    }
}

void LayoutAudit::Check(const std::vector<Item>& items, const Screen& screen) {
    const float tolerance = options.tolerance;
    // The platform's safe area: what an overlay reserves for itself is its own to draw in, and a
    // game control under it shows as covered.
    const Engine::ScreenInsets& in = screen.safeInsets;
    const Box safe{{in.left, in.bottom}, {static_cast<float>(screen.width) - in.right, static_cast<float>(screen.height) - in.top}};
    const auto add = [&](Rule rule, const GameObject& object, std::string detail, const GameObject* other = nullptr) {
        findings.push_back({rule, PathOf(object), other ? PathOf(*other) : std::string{}, std::move(detail)});
    };
    for (const Item& item : items) {
        const GameObject& object = *item.object;
        // Tested before the modal skip below, as is text overflow, so both are reported even for
        // items behind a modal layer. Reaching past the safe area by no more than the tolerance is
        // accepted.
        if (item.box.min.x < safe.min.x - tolerance || item.box.min.y < safe.min.y - tolerance ||
            item.box.max.x > safe.max.x + tolerance || item.box.max.y > safe.max.y + tolerance)
            add(Rule::SafeArea, object, Pixels(item.box) + " outside " + Pixels(safe));
        if (const auto* text = dynamic_cast<const Text*>(item.graphic); text && text->Overflows())
            add(Rule::TextOverflow, object,
                fmt::format("\"{}\" at {:.1f} in {:.0f} x {:.0f}", text->text, text->EffectiveFontSize(),
                            text->GetRectTransform()->GetRect().size.x, text->GetRectTransform()->GetRect().size.y));
        if (item.behindModal) continue;
        if (item.coveredBy) add(Rule::Covered, object, "by " + PathOf(*item.coveredBy));
        // Back from pixels to canvas units, so the fingertip limit means the same at any canvas
        // scale: 88 pixels at scale 2 are 44 units.
        const glm::vec2 units = item.box.Size() / item.scale;
        // The shorter side decides. The tolerance is in pixels and is converted too: 1 pixel at
        // scale 2 allows half a unit. Covered controls and those not taking taps are exempt.
        if (item.usable && !item.coveredBy && std::min(units.x, units.y) < options.fingertip - tolerance / item.scale)
            add(Rule::TooSmall, object, fmt::format("{:.0f} x {:.0f} canvas units", units.x, units.y));
    }
    // Pairs of what is seen and used: neither inside the other, and not overlapping.
    for (size_t a = 0; a < items.size(); ++a) {
        if (items[a].behindModal || items[a].coveredBy) continue;
        // Starting after `a` visits each pair once, so an overlap is reported under the item drawn
        // first, with the later one as the other.
        for (size_t b = a + 1; b < items.size(); ++b) {
            if (items[b].behindModal || items[b].coveredBy) continue;
            const Transform& first = items[a].object->GetTransform();
            const Transform& second = items[b].object->GetTransform();
            // A label on its own button, or a control nested in another, overlaps by design.
            if (first.IsChildOf(second) || second.IsChildOf(first)) continue;
            if (Intersects(items[a].box, items[b].box, tolerance))
                add(Rule::Overlap, *items[a].object, Pixels(items[a].box) + " and " + Pixels(items[b].box), items[b].object);
        }
    }
}

}  // namespace Engine
