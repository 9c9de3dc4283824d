#pragma once
// Building blocks of the screen, map and tutorial tests: a screen-space canvas to put panels in,
// rectangles, and panels that show and hide through a canvas of their own.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace UiTestSupport {

inline Engine::GameObject& Rect(Engine::Runtime& runtime, const std::string& name, Engine::Transform* parent,
                                glm::vec2 position = {0.0f, 0.0f}, glm::vec2 size = {100.0f, 100.0f}) {
    Engine::GameObject& object = runtime.CreateGameObject(name, parent);
    object.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, position, size);
    return object;
}

inline Engine::GameObject& RootCanvas(Engine::Runtime& runtime) {
    Engine::GameObject& object = runtime.CreateGameObject("Canvas");
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Canvas>();
    return object;
}

// A panel of type T on a rectangle with a nested canvas of its own, as the screens are built.
template <class T>
T& Panel(Engine::Runtime& runtime, const std::string& name, Engine::Transform* parent) {
    Engine::GameObject& object = Rect(runtime, name, parent);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    T& panel = object.AddComponent<T>();
    panel.canvas = canvas;
    return panel;
}

}  // namespace UiTestSupport
