#pragma once
// The route between two zone nodes of the zone map. Its fill is revealed by rotating `filler`:
// empty at 90 degrees about Z times `direction` (+90 for a clockwise route, -90 otherwise),
// full at 0. The empty state is applied when the route is created.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Transform.h"

#include <cstdint>

class Route final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    bool clockwise = true;
    Engine::Ref<Engine::Transform> filler;
    int32_t direction = -1;  // 1 once created if clockwise

    // Sets the direction and the empty state.
    void Awake() override;
    // Back to empty, then turns the fill to full over `duration` seconds of game time.
    void AnimateFill(float duration);
    // Full at once.
    void InstantFill();

private:
    void ResetFill();
};
