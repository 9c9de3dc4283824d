#pragma once
// On the desktop, draws what a phone's own parts would hide of the screen, so a layout can be
// tried against them (`tolvane --safe-area`): the camera notch in the top inset, the gesture bar
// in the bottom one, dark strips in side insets. It follows Screen::safeInsets every frame, over
// every canvas of the game; nothing is drawn for an edge without an inset.

#include "engine/core/Component.h"

#include <array>

namespace Engine {

class RectTransform;

class SafeAreaPreview final : public Component {
public:
    // Drawn over the game's canvases, under the advert overlay's.
    static constexpr int SortingOrder = 29000;

    // Creates the preview in `runtime`, kept across scene loads.
    static SafeAreaPreview& Install(Runtime& runtime);

    void Awake() override;
    void Update() override;

private:
    void Place();

    // The notch, the gesture bar, the left and right strips.
    std::array<RectTransform*, 4> parts{};
};

}  // namespace Engine
