#pragma once
// A swerve whose anchor follows the finger once the drag is longer than `Size`: the anchor is
// dragged behind the pointer, never farther than `Size`, and the pointer point is not clamped.

#include "game/core/input/Swerve.h"

namespace Tolvane::Core {

class FloatingSwerve final : public Swerve {
public:
    void OnMouseButton() override;
};

}  // namespace Tolvane::Core
