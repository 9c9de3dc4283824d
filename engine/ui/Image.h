#pragma once
// A UI image: a tint colour and a fill amount on a game object that also has a RectTransform.
// The UI renderer reads it; until then it is plain data that game code and tweens write.

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <string>

namespace Engine {

class Image final : public Component {
public:
    // Tint of the picture; alpha 0 is invisible.
    Color color{};
    // Share of the picture shown, from 0 (nothing) to 1 (all); used by radial and bar fills.
    float fillAmount = 1.0f;
    // Name of the picture to draw; empty draws a plain rectangle of `color`.
    std::string sprite;
};

}  // namespace Engine
