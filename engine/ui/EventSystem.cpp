/*
 * Turns each frame's sampled touch or mouse state into enter, exit, down, drag, up and click calls
 * on UI components. OnFrameBegin refreshes how long watched controls have been showing, then
 * reduces the input to a position and three flags for Process, which hit-tests once and offers
 * each event to an object and then its parents until one handles it. Hover, press and selection
 * are kept between frames as Refs, since a handler may destroy the objects. IsReachable predicts a
 * click with the same hit test, handler search and settling rule.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Engine {

EventSystem& EventSystem::Of(Runtime& runtime) {
    if (EventSystem* existing = runtime.GetSystem<EventSystem>()) return *existing;
    Input::Of(runtime);
    return runtime.AddSystem<EventSystem>(runtime);
}

Graphic* EventSystem::Raycast(glm::vec2 screen) const { return hitTest.At(screen); }

bool EventSystem::IsReachable(const GameObject& control) const {
    if (!control.ActiveInHierarchy()) return false;
    const auto* rect = control.GetComponent<RectTransform>();
    const Canvas* root = rect ? rect->GetRootCanvas() : nullptr;
    if (!root || root->renderMode == CanvasRenderMode::WorldSpace) return false;
    if (const auto* selectable = control.GetComponent<Selectable>(); selectable && !selectable->IsInteractable())
        return false;
    const auto corners = rect->GetWorldCorners();
    const glm::vec2 middle = (glm::vec2{corners[0]} + glm::vec2{corners[2]}) * 0.5f;
    // The hit may be a child such as a label, so the search climbs from it and must stop at this
    // very control; a child that takes clicks itself makes the answer false.
    const Graphic* hit = Raycast(middle);
    return hit && FindHandlerObject<IPointerClickHandler>(&hit->GetGameObject()) == &control &&
           Settled(&hit->GetGameObject());
}

// The list holds plain pointers, so a control has to be unwatched before it goes away;
// FollowShowing dereferences every entry.
void EventSystem::Watch(Selectable& control) {
    if (std::find(watched.begin(), watched.end(), &control) == watched.end()) watched.push_back(&control);
}

void EventSystem::Unwatch(Selectable& control) { std::erase(watched, &control); }

namespace {
// Active, under a root canvas, and no canvas on the way up hidden.
bool Showing(const Selectable& control) {
    bool underCanvas = false;
    for (const Transform* at = &control.GetTransform(); at; at = at->Parent()) {
        const Canvas* canvas = at->GetGameObject().GetComponent<Canvas>();
        if (!canvas) continue;
        if (!canvas->Enabled()) return false;
        underCanvas = true;
    }
    return underCanvas;
}
}  // namespace

void EventSystem::FollowShowing() {
    const double now = runtime.GetTime().UnscaledTime();
    for (Selectable* control : watched) {
        // A stamp of -1 marks a control as not showing. The first frame that finds it showing
        // stores the time and later frames leave it alone, so hiding restarts the wait.
        if (!Showing(*control))
            control->showingSince = -1.0;
        else if (control->showingSince < 0.0)
            control->showingSince = now;
    }
}

bool EventSystem::Settled(const GameObject* hit) const {
    // The control that would answer the press: the nearest selectable up from what was hit.
    for (const Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent()) {
        const auto* control = at->GetGameObject().GetComponent<Selectable>();
        if (!control || !control->IsActiveAndEnabled()) continue;
        const double since = control->ShowingSince();
        // The first test keeps -1 from counting as a time: at 5.0 it would pass for 6 seconds of
        // showing. A stamp of 2.0 refuses a press at 2.3 and takes one at 2.4, where the small
        // tolerance absorbs rounding in the subtraction.
        return since >= 0.0 && runtime.GetTime().UnscaledTime() - since >= kSettleSeconds - 1e-6;
    }
    return true;  // not a control: nothing that could have appeared under the finger
}

template <class Handler, class Call>
GameObject* EventSystem::Send(GameObject* start, Call call) {
    for (Transform* at = start ? &start->GetTransform() : nullptr; at; at = at->Parent()) {
        GameObject& object = at->GetGameObject();
        // Handlers are gathered before the first call, because a call may change the object's
        // component list. The Ref then tells between calls whether the object still exists, and
        // the caller gets null if it was destroyed.
        std::vector<Handler*> handlers;
        for (const auto& component : object.Components())
            if (auto* handler = DynamicCast<Handler>(component.get()); handler && component->IsActiveAndEnabled())
                handlers.push_back(handler);
        if (handlers.empty()) continue;
        const Ref<GameObject> keep{object};
        for (Handler* handler : handlers) {
            if (!keep) break;
            call(*handler);
        }
        return keep.Get();
    }
    return nullptr;
}

template <class Handler>
GameObject* EventSystem::FindHandlerObject(GameObject* start) {
    for (Transform* at = start ? &start->GetTransform() : nullptr; at; at = at->Parent())
        for (const auto& component : at->GetGameObject().Components())
            if (DynamicCast<Handler>(component.get()) && component->IsActiveAndEnabled()) return &at->GetGameObject();
    return nullptr;
}

void EventSystem::OnFrameBegin() {
    FollowShowing();
    const Input& input = Input::Of(runtime);
    if (input.TouchSupported()) {
        if (input.TouchCount() == 0) {
            // A touch that vanished without an ended phase is released where it was last seen;
            // otherwise the press would stay open.
            if (wasHeld) Process(data.position, false, true, false);
            else Process(data.position, false, false, false);
            return;
        }
        const Touch& touch = input.GetTouch(0);
        const bool began = touch.phase == TouchPhase::Began;
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        Process(touch.position, began, ended, !ended);
        return;
    }
    // No mouse, no pointer: there is nothing under it to look for (headless runs).
    if (!input.MousePresent()) return;
    Process(input.MousePosition(), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), input.GetMouseButton(0));
}

void EventSystem::Process(glm::vec2 position, bool pressedNow, bool releasedNow, bool held) {
    data.delta = position - data.position;
    data.position = position;
    Graphic* hit = Raycast(position);
    GameObject* hitObject = hit ? &hit->GetGameObject() : nullptr;
    // A press on a control that has only just appeared goes nowhere: with nothing pressed, its
    // release clicks nothing either.
    if (pressedNow && !Settled(hitObject)) pressedNow = false;

    if (hovered.Get() != hitObject) {
        if (GameObject* old = hovered.Get())
            Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        hovered = hitObject;
        if (hitObject) Send<IPointerEnterHandler>(hitObject, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }

    if (pressedNow) {
        data.pressPosition = position;
        // pressedHit is the object of the graphic that was hit, pressed the one whose component
        // took the down event, possibly a parent. Drags and the click start from the first,
        // pointer-up from the second.
        pressedHit = hitObject;
        pressed = Send<IPointerDownHandler>(hitObject, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        data.pressed = pressed.Get();
        // The selection follows the press: the pressed selectable, or nothing.
        GameObject* selectable = nullptr;
        for (Transform* at = hitObject ? &hitObject->GetTransform() : nullptr; at; at = at->Parent()) {
            if (const auto* s = at->GetGameObject().GetComponent<Selectable>(); s && s->IsActiveAndEnabled()) {
                // The nearest enabled selectable decides alone: if it is not interactable, the
                // walk still stops and the selection is cleared.
                if (s->IsInteractable()) selectable = &at->GetGameObject();
                break;
            }
        }
        selected = selectable;
    }
    if (held && !pressedNow && pressedHit && data.delta != glm::vec2{0.0f})
        Send<IDragHandler>(pressedHit.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    // Down and up can both arrive in one frame; wasHeld is still false then, so pressedNow lets
    // the tap finish.
    if (releasedNow && (wasHeld || pressedNow)) {
        if (GameObject* down = pressed.Get())
            Send<IPointerUpHandler>(down, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the release over the object that would have taken the click at the press.
        GameObject* clickAtPress = FindHandlerObject<IPointerClickHandler>(pressedHit.Get());
        // Handler objects are compared, not graphics, so pressing a button's label and releasing
        // on its background still clicks.
        if (clickAtPress && clickAtPress == FindHandlerObject<IPointerClickHandler>(hitObject)) {
            // Counted before it is sent: a handler may destroy the object it is told to.
            ++clickCount;
            lastClickedId = clickAtPress->InstanceId();
            Send<IPointerClickHandler>(clickAtPress, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        pressed = nullptr;
        pressedHit = nullptr;
        data.pressed = nullptr;
    }
    wasHeld = held && !releasedNow;
}

}  // namespace Engine
