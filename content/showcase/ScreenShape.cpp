#include "content/showcase/ScreenShape.h"

namespace Content {

void ScreenShape::ApplyTo(Engine::Runtime& runtime) const {
    Engine::Screen& screen = runtime.GetScreen();
    screen.width = width;
    screen.height = height;
    screen.safeInsets = insets;
}

std::vector<ScreenShape> GalleryShapes() {
    // A notch of a current phone at this width, and its gesture bar.
    const Engine::ScreenInsets notch{.top = 70.0f, .bottom = 48.0f};
    return {
        {"540x960", 540, 960, {}},
        {"540x1170", 540, 1170, {}},
        {"540x1260", 540, 1260, {}},
        {"768x1024", 768, 1024, {}},
        {"540x1170-notch", 540, 1170, notch},
    };
}

}  // namespace Content
