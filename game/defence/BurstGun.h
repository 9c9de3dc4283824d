#pragma once
// A gun that fires a short burst: burstCount bullets, burstPeriod seconds apart, all parallel
// along the direction of the first (each from the muzzle whose turn it is), even if the target
// moves. A new Shoot does not cancel a running burst; bursts overlap when the shooter's cooldown
// is shorter than a burst.

#include "game/defence/Gun.h"

#include "engine/core/Routine.h"

class BurstGun final : public Gun {
public:
    // Prepares the wait between the bullets of a burst.
    void Awake() override;
    // Starts a burst at the target's shot point.
    void Shoot(Damageable& target) override;

    int32_t burstCount = 3;
    float burstPeriod = 0.1f;  // seconds of game time between bullets

private:
    Engine::Routine Burst(int32_t count, glm::vec3 direction);

    Engine::WaitForSeconds waitForBurstPeriod;
};
