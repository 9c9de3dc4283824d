#pragma once
// Turns one-finger (or mouse) drags into an anchor, a current point at most `Size` pixels from
// it, and start, drag and release events. Screen points are pixels from the bottom-left.
//
// Every frame it samples the pointer: on touch devices touch 0 (began: down; moved or stationary:
// held; ended or canceled: up; no touch: nothing, the mouse is ignored), elsewhere the primary
// mouse button (down, else held, else up). When the finger that began a drag lifts while another
// stays down, that other one (touch 0 from then on) starts a drag of its own where it is, as on
// a phone, instead of being measured from the first finger's anchor.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Tolvane::Core {

class Swerve : public TolvaneBehaviour {
public:
    // Largest distance in pixels between the anchor and the reported point. Unless set before
    // the component wakes, twice the screen width.
    float Size = kUnset;

    glm::vec2 AnchorPosition() const { return anchorPosition; }
    glm::vec2 MousePosition() const { return mousePosition; }
    glm::vec2 Difference() const { return mousePosition - anchorPosition; }
    float Distance() const;
    float Rate() const;   // Distance / Size
    float XRate() const;  // Difference.x / Size
    float YRate() const;  // Difference.y / Size

    Engine::Event<> OnStart;    // a drag starts
    Engine::Event<> OnSwerve;   // every frame of a drag, the first one included
    Engine::Event<> OnRelease;  // the drag ends

    void Awake() override;
    void Update() override;

    virtual void OnMouseButtonDown();
    virtual void OnMouseButton();
    virtual void OnMouseButtonUp();

protected:
    void SetAnchorPosition(glm::vec2 value) { anchorPosition = value; }
    void SetMousePosition(glm::vec2 value) { mousePosition = value; }
    // Touch devices with no finger down read no pointer.
    bool NoPointer() const;
    glm::vec2 PointerPoint() const;
    // The unit vector along `v`, zero when it is 1e-5 long or less.
    static glm::vec2 Direction(glm::vec2 v);

private:
    static constexpr float kUnset = -1.0f;
    glm::vec2 anchorPosition{0.0f};
    glm::vec2 mousePosition{0.0f};
    int64_t dragFinger = -1;  // the finger of the current touch drag
};

}  // namespace Tolvane::Core
