#pragma once
// What components implement to hear the pointer from the event system. A pointer event goes to
// the first object, from the one under the pointer up through its parents, that has a component
// with the handler; every such component on that object hears it.

#include <glm/vec2.hpp>

namespace Engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};       // pixels, bottom-left origin
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // since the last frame
    GameObject* pressed = nullptr;  // the object that took the press, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// Every frame the pointer moves while pressed, to the object that took the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine
