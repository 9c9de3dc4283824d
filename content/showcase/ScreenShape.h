#pragma once
// Screens the game is laid out for: a phone's or tablet's size in pixels and the insets its notch
// and gesture bar take.

#include "engine/core/Runtime.h"

#include <string>
#include <vector>

namespace Content {

struct ScreenShape {
    std::string name;  // in file names: "540x1170-notch"
    int width = 540;
    int height = 960;
    Engine::ScreenInsets insets;  // pixels

    // Makes `runtime`'s screen this shape.
    void ApplyTo(Engine::Runtime& runtime) const;
};

// The screens the gallery pictures each state on: 540x960 (16:9), 540x1170 (19.5:9), 540x1260
// (21:9), 768x1024 (3:4) and 540x1170 with a notch and a gesture bar.
std::vector<ScreenShape> GalleryShapes();

}  // namespace Content
