/*
 * Builds four coloured rectangles under a canvas of their own and fits them to the screen's
 * insets. Awake creates them once and fills the array of parts, which Place then moves, resizes
 * and shows or hides. Place runs at the end of Awake and again on each Update, so a changed window
 * or inset needs no event to be noticed.
 */
#include "engine/ui/SafeAreaPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr float kNotchWidth = 0.4f;    // of the screen's width
constexpr float kBarWidth = 0.36f;
constexpr float kBarThickness = 5.0f;  // pixels

}  // namespace

SafeAreaPreview& SafeAreaPreview::Install(Runtime& runtime) {
    GameObject& object = runtime.CreateGameObject("Safe area preview");
    runtime.DontDestroyOnLoad(object);
    return object.AddComponent<SafeAreaPreview>();
}

void SafeAreaPreview::Awake() {
    GameObject& root = GetGameObject();
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = SortingOrder;
    const std::array<const char*, 4> names{"Notch", "GestureBar", "Left", "Right"};
    const std::array<Color, 4> colors{Color{0.0f, 0.0f, 0.0f, 1.0f}, Color{0.92f, 0.92f, 0.92f, 0.9f},
                                      Color{0.0f, 0.0f, 0.0f, 0.85f}, Color{0.0f, 0.0f, 0.0f, 0.85f}};
    for (size_t i = 0; i < parts.size(); ++i) {
        GameObject& part = GetRuntime().CreateGameObject(names[i], &root.GetTransform());
        parts[i] = &part.AddComponent<RectTransform>();
        auto& image = part.AddComponent<Image>();
        image.color = colors[i];
        image.raycastTarget = false;  // the phone's own parts take no taps of the game's
    }
    Place();
}

void SafeAreaPreview::Update() { Place(); }

void SafeAreaPreview::Place() {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    // Without the canvas there is no scale factor to turn pixels into canvas units, so the parts
    // stay as they were.
    if (!canvas) return;
    const Screen& screen = GetRuntime().GetScreen();
    const float scale = canvas->ScaleFactor();
    const ScreenInsets& in = screen.safeInsets;
    const float width = static_cast<float>(screen.width) / scale;
    // Insets are in pixels and the offsets below in canvas units: 90 pixels at a scale of 2 become
    // 45 units. A negative inset counts as zero.
    const float top = std::max(in.top, 0.0f) / scale, bottom = std::max(in.bottom, 0.0f) / scale;
    const float left = std::max(in.left, 0.0f) / scale, right = std::max(in.right, 0.0f) / scale;
    parts[0]->Set({0.5f, 1.0f}, {0.0f, 0.0f}, {width * kNotchWidth, top}, {0.5f, 1.0f});
    // The bar is never thicker than its inset: at a scale of 2, a 60 pixel inset gives a bar of
    // 2.5 units centred 15 above the edge, and a 3 pixel inset one of 1.5.
    const float bar = std::min(kBarThickness / scale, bottom);
    parts[1]->Set({0.5f, 0.0f}, {0.0f, bottom * 0.5f}, {width * kBarWidth, bar});
    parts[2]->anchorMin = {0.0f, 0.0f};
    parts[2]->anchorMax = {0.0f, 1.0f};
    parts[2]->pivot = {0.0f, 0.5f};
    parts[2]->offsetMin = {0.0f, 0.0f};
    parts[2]->offsetMax = {left, 0.0f};
    parts[3]->anchorMin = {1.0f, 0.0f};
    parts[3]->anchorMax = {1.0f, 1.0f};
    parts[3]->pivot = {1.0f, 0.5f};
    parts[3]->offsetMin = {-right, 0.0f};
    parts[3]->offsetMax = {0.0f, 0.0f};
    for (size_t i = 0; i < parts.size(); ++i) {
        // The order here must match that of the parts. Only the parts are deactivated, not this
        // component's own object, so a later Update can show them again.
        const float extent = std::array<float, 4>{top, bottom, left, right}[i];
        parts[i]->GetGameObject().SetActive(extent > 0.0f);
    }
}

}  // namespace Engine
