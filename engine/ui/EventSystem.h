#pragma once
// Delivers the pointer to the user interface, once per frame right after input is sampled (so
// game code in Update already sees this frame's answers).
//
// The pointer is touch 0 on touch devices, else the mouse with its primary button; without a
// touch screen and before a mouse has shown itself there is no pointer and nothing to deliver.
// Each frame it finds the topmost raycast-target graphic under the pointer (root canvases by
// sorting order, inside a canvas the last drawn), sends enter and exit, and on a press sends
// pointer-down, selects the pressed selectable (or clears the selection when nothing selectable
// was hit), and on release sends pointer-up and, over the same object, a click.
//
// A press counts only when it begins on a control that was already showing: one that appeared
// less than kSettleSeconds ago (a button that opens where the finger was already going) takes no
// press, and the press goes nowhere, not to what lies beneath. Every control's showing is followed
// at each frame's begin, pointer or not.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/GraphicHitTest.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace Engine {

class Graphic;
class Selectable;

class EventSystem final : public RuntimeSystem {
public:
    // The runtime's event system, added (after Input) on first use.
    static EventSystem& Of(Runtime& runtime);
    explicit EventSystem(Runtime& runtime) : runtime(runtime), hitTest(runtime) {}

    // Unscaled seconds a control must have been showing before it takes a press.
    static constexpr double kSettleSeconds = 0.4;

    // True when the pointer is over a raycast-target graphic of a shown canvas.
    bool IsPointerOverGameObject() const { return static_cast<bool>(hovered); }
    // The object under the pointer, or null.
    GameObject* HoveredGameObject() const { return hovered.Get(); }
    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected = object; }

    // The topmost raycast-target graphic at a screen point, or null.
    Graphic* Raycast(glm::vec2 screen) const;
    // Whether a tap on the middle of `control` would click it now: its canvas is shown, nothing
    // is drawn over its middle, it takes clicks (an interactable selectable does), and it has
    // been showing for kSettleSeconds. For code that acts as the player's tap would (the back key
    // pressing the close button on top).
    // Screen-space canvases only; a control on a world-space canvas is never reachable.
    bool IsReachable(const GameObject& control) const;
    // Clicks delivered so far, and the instance id of the object that took the last one: how a
    // tap made from code (Finger) tells a click that landed from a press the rules turned away.
    uint64_t ClickCount() const { return clickCount; }
    uint64_t LastClickedId() const { return lastClickedId; }

    void OnFrameBegin() override;

private:
    friend class Selectable;
    void Watch(Selectable& control);
    void Unwatch(Selectable& control);
    // Updates each watched control's ShowingSince.
    void FollowShowing();
    // The control that takes a press beginning on `hit` has been showing long enough.
    bool Settled(const GameObject* hit) const;

    template <class Handler, class Call>
    GameObject* Send(GameObject* start, Call call);
    // The object that would take a `Handler` event starting at `start`.
    template <class Handler>
    static GameObject* FindHandlerObject(GameObject* start);
    void Process(glm::vec2 position, bool pressedNow, bool releasedNow, bool held);

    Runtime& runtime;
    mutable GraphicHitTest hitTest;  // keeps its buffers between frames
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
    Ref<GameObject> pressed;       // the object that handled the press
    Ref<GameObject> pressedHit;    // what was under the pointer at the press
    std::vector<Selectable*> watched;  // enabled controls
    PointerEventData data;
    bool wasHeld = false;
    uint64_t clickCount = 0;
    uint64_t lastClickedId = 0;
};

}  // namespace Engine
