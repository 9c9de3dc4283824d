#pragma once
// The topmost raycast-target graphic under a screen point: what the pointer is over, asked once
// every frame.
//
// The answer is the one of testing every shown graphic with Graphic::ContainsScreenPoint in
// drawing order and keeping the last hit. It is found without placing every rectangle from its
// root canvas again: the walk goes down each root canvas's tree in reverse drawing order (the
// root canvas drawn last first), so that the first hit is the answer, and places a rectangle
// from its parent's placement, only when a graphic in it is tested.

#include "engine/ui/RectTransform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class Runtime;
class Transform;

class GraphicHitTest {
public:
    explicit GraphicHitTest(Runtime& runtime) : runtime(runtime) {}

    // The topmost raycast-target graphic at `screen` (pixels, bottom-left origin), or null.
    Graphic* At(glm::vec2 screen);

private:
    // A node of the walk: its rectangle in its own space and its way to the root canvas's space,
    // worked out on first need from its parent's.
    struct Placement {
        Placement* parent = nullptr;
        const GameObject* object = nullptr;
        const RectTransform* rect = nullptr;
        bool rectKnown = false;
        bool placed = false;
        UIRect local;
        glm::mat4 toCanvas{1.0f};
    };
    // The root canvas being walked; where it draws is worked out when a graphic in it is tested
    // (most world-space canvases, bars over heads, have nothing the pointer can take).
    struct Root {
        const Canvas* canvas = nullptr;
        bool worldSpace = false;
        bool placed = false;
        glm::mat4 canvasToDraw{1.0f};
        const Camera* camera = nullptr;
    };

    static const RectTransform* RectOf(Placement& node);
    static void Place(Placement& node);
    Graphic* Walk(const Transform& node, Placement* parent, Root& root, glm::vec2 screen);
    bool Hits(Placement& node, Root& root, glm::vec2 screen);

    Runtime& runtime;
    std::vector<Canvas*> roots;  // kept between frames, so asking allocates nothing
};

}  // namespace Engine
