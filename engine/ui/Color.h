#pragma once
// A colour as four single-precision channels: red, green, blue and alpha, each nominally in
// [0, 1] (values outside are kept; tweens with overshooting eases pass through them).

namespace Engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

}  // namespace Engine
