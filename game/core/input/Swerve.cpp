/*
 * Samples one pointer per Update and turns it into down, held and up calls, which move the stored
 * points and raise the matching event. The distance and rate getters are computed from the anchor
 * and the current point, and a release changes neither, so they keep the last drag's values until
 * the next press.
 */
#include "game/core/input/Swerve.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Tolvane::Core {

float Swerve::Distance() const { return glm::length(Difference()); }
// With Size 200 and a point 50 pixels from the anchor the rate is 0.25. A Size that is zero or
// still unset gives 0 instead of a division.
float Swerve::Rate() const { return Size > 0.0f ? Distance() / Size : 0.0f; }
float Swerve::XRate() const { return Size > 0.0f ? Difference().x / Size : 0.0f; }
float Swerve::YRate() const { return Size > 0.0f ? Difference().y / Size : 0.0f; }

void Swerve::Awake() {
    // The screen is only known once the component belongs to a runtime.
    if (Size == kUnset) Size = 2.0f * static_cast<float>(GetRuntime().GetScreen().width);
}

glm::vec2 Swerve::Direction(glm::vec2 v) {
    const float length = glm::length(v);
    // The threshold keeps a zero or nearly zero vector from being divided by its own length.
    return length <= 1e-5f ? glm::vec2{0.0f} : v / length;
}

bool Swerve::NoPointer() const {
    const Engine::Input& input = Engine::Input::Of(GetRuntime());
    return input.TouchSupported() && input.TouchCount() == 0;
}

glm::vec2 Swerve::PointerPoint() const {
    const Engine::Input& input = Engine::Input::Of(GetRuntime());
    if (input.TouchSupported()) return input.TouchCount() > 0 ? input.GetTouch(0).position : glm::vec2{0.0f};
    return input.MousePosition();
}

void Swerve::Update() {
    const Engine::Input& input = Engine::Input::Of(GetRuntime());
    if (input.TouchSupported()) {
        if (input.TouchCount() == 0) return;
        const Engine::Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case Engine::TouchPhase::Began:
                // Remembered so that later frames can tell whether touch 0 is still the finger
                // that set the anchor.
                dragFinger = touch.fingerId;
                OnMouseButtonDown();
                break;
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
                // The finger that began the drag lifted while another stayed, which is touch 0 now:
                // the drag goes on from where that finger is, not from the first one's anchor.
                if (touch.fingerId != dragFinger) {
                    dragFinger = touch.fingerId;
                    OnMouseButtonDown();
                } else {
                    OnMouseButton();
                }
                break;
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled: OnMouseButtonUp(); break;
        }
        return;
    }
    // Down is tested before held, so the frame of the press sets the anchor and is not also
    // measured as a held frame.
    if (input.GetMouseButtonDown(0)) OnMouseButtonDown();
    else if (input.GetMouseButton(0)) OnMouseButton();
    else if (input.GetMouseButtonUp(0)) OnMouseButtonUp();
}

void Swerve::OnMouseButtonDown() {
    if (NoPointer()) return;
    const glm::vec2 point = PointerPoint();
    // Both points start equal, so OnStart handlers read a Difference of zero.
    anchorPosition = point;
    mousePosition = point;
    OnStart.Raise();
}

void Swerve::OnMouseButton() {
    if (NoPointer()) return;
    const glm::vec2 offset = PointerPoint() - anchorPosition;
    // Shortens the offset and keeps its direction: with Size 100 an offset of (300, 400) has
    // length 500 and direction (0.6, 0.8), so the point lands at the anchor plus (60, 80).
    mousePosition = anchorPosition + Direction(offset) * std::min(Size, glm::length(offset));
    OnSwerve.Raise();
}

void Swerve::OnMouseButtonUp() { OnRelease.Raise(); }

}  // namespace Tolvane::Core
