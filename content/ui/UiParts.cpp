/*
 * Assembles UI objects out of engine components, the larger builders calling the smaller ones.
 * Rect() and Stretched() create an object with its RectTransform; Fill(), Shaped() and AddText()
 * then give such an object its look, and TextButton() joins all of this with a press animation.
 * The pieces are tied by the child name "Label": Label() gives it and IconAtRight() searches for
 * it, so the two have to change together.
 */
#include "content/ui/UiParts.h"

#include "game/ui/ClickAnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Content::Ui {

Engine::GameObject& Rect(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    Engine::GameObject& object = runtime.CreateGameObject(name, &parent);
    object.AddComponent<Engine::RectTransform>().Set(anchor, position, size, pivot);
    return object;
}

Engine::GameObject& Stretched(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent, float inset) {
    Engine::GameObject& object = runtime.CreateGameObject(name, &parent);
    object.AddComponent<Engine::RectTransform>().Stretch(inset);
    return object;
}

// Adds a new Image each time it is called, so it is meant to be called once for an object; later
// changes go through the returned reference.
Engine::Image& Fill(Engine::GameObject& object, Engine::Color color, Taps taps) {
    auto& image = object.AddComponent<Engine::Image>();
    image.color = color;
    image.raycastTarget = taps == Taps::Catch;
    return image;
}

// Sets only what the shape needs and leaves other fields alone: a Card made from an image that was
// a Button would keep the button's depth and shine. Give it a fresh image.
Engine::Image& Shaped(Engine::Image& image, Shape shape) {
    switch (shape) {
        case Shape::Button:
            image.cornerRadius = 14.0f;
            image.depth = kButtonDepth;
            image.shine = 0.16f;
            break;
        case Shape::Card: image.cornerRadius = 22.0f; break;
        case Shape::Box: image.cornerRadius = 10.0f; break;
        case Shape::Pill: image.cornerRadius = 1000.0f; break;  // half the shorter side
    }
    return image;
}

Engine::Image& Icon(Engine::Runtime& runtime, const std::string& icon, Engine::Transform& parent, glm::vec2 anchor,
                    glm::vec2 position, float size) {
    // White leaves the icon's own colours as they are; a caller can tint it through the returned
    // image.
    Engine::Image& image = Fill(Rect(runtime, "Icon", parent, anchor, position, {size, size}), {1.0f, 1.0f, 1.0f, 1.0f},
                                Taps::PassThrough);
    image.sprite = icon;
    return image;
}

Engine::Image& IconAtRight(Engine::Button& button, const std::string& icon, float size) {
    Engine::GameObject& object = button.GetGameObject();
    constexpr float kMargin = 10.0f;  // canvas units between the icon and the button's edge
    // Placed from the middle of the button's right edge. With a size of 40 the centre is 30 units
    // in, so the icon spans 10 to 50 units from the edge. It is raised by half the depth, 3 units,
    // because the face's middle is that much above the button's.
    Engine::Image& image =
        Icon(object.GetRuntime(), icon, object.GetTransform(), {1.0f, 0.5f}, {-kMargin - size / 2.0f, kButtonDepth / 2.0f}, size);
    // Looks at direct children only. A button without a "Label" child still gets its icon, but
    // nothing makes room for it.
    for (Engine::Transform* child : object.GetTransform().Children())
        if (child->GetGameObject().Name() == "Label")
            if (auto* label = child->GetGameObject().GetComponent<Engine::RectTransform>()) {
                // The text's field now ends where the icon begins: 50 units from the right edge
                // for a size of 40. The text is aligned within what remains, so a centred one
                // moves left.
                label->offsetMax.x = -(size + kMargin);
                // One line beside the icon: shrunk to fit rather than broken.
                if (auto* text = child->GetGameObject().GetComponent<Engine::Text>()) text->wrap = false;
            }
    return image;
}

Engine::Text& AddText(Engine::GameObject& object, const std::string& text, float fontSize,
                      Engine::TextAlignment alignment, Engine::Color color) {
    auto& label = object.AddComponent<Engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

Engine::Text& Label(Engine::Runtime& runtime, Engine::Transform& parent, const std::string& text, float fontSize,
                    Engine::TextAlignment alignment, Engine::Color color) {
    // Stretched() supplies the RectTransform that the text needs, which TextButton() also relies
    // on when it fetches it from the label.
    return AddText(Stretched(runtime, "Label", parent), text, fontSize, alignment, color);
}

Engine::Button& TextButton(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& text,
                           Engine::Color color, float fontSize) {
    Engine::GameObject& object = Rect(runtime, name, parent, anchor, position, size);
    // The fill has to catch taps: it is the button's surface, while the label above it lets them
    // through.
    Shaped(Fill(object, color, Taps::Catch), Shape::Button);
    auto& button = object.AddComponent<Engine::Button>();
    auto& label = *Label(runtime, object.GetTransform(), text, fontSize).GetGameObject().GetComponent<Engine::RectTransform>();
    // Lifts the field's bottom off the raised edge so that the text is centred on the face: in a
    // button 72 units high it spans 6 to 72, with its middle at 39 instead of 36.
    label.offsetMin.y = kButtonDepth;
    // The label goes down with the face.
    auto& sink = object.AddComponent<ClickAnimatedButton>();
    sink.button = button;
    sink.container = label;
    // 4.5 units, as far as the face itself sinks; another value would make the text slide over the
    // face during a press.
    sink.offset = kPressedSink;
    return button;
}

// Created without a parent, which makes it a root object; callers hang their screen under the
// returned transform.
Engine::Transform& ScreenCanvas(Engine::Runtime& runtime, const std::string& name, int sortingOrder) {
    Engine::GameObject& object = runtime.CreateGameObject(name);
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    return object.GetTransform();
}

Engine::Transform& SafeArea(Engine::Runtime& runtime, Engine::Transform& parent) {
    Engine::GameObject& object = Stretched(runtime, "Safe", parent);
    // The rectangle starts out filling the parent; this flag is what then holds it to the safe
    // area.
    object.GetComponent<Engine::RectTransform>()->followsSafeArea = true;
    return object.GetTransform();
}

}  // namespace Content::Ui
