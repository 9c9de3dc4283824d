/*
 * Turns one Shoot into a routine that fires several bullets along a direction fixed at the start.
 */
#include "game/defence/BurstGun.h"

#include "game/defence/Damageable.h"

void BurstGun::Awake() { waitForBurstPeriod = Engine::WaitForSeconds{burstPeriod}; }

void BurstGun::Shoot(Damageable& target) {
    Engine::Transform* point = target.ShotPoint();
    const glm::vec3 aim = point ? point->Position() : target.GetTransform().Position();
    StartRoutine(Burst(burstCount, aim - Muzzle().Position()));
}

Engine::Routine BurstGun::Burst(int32_t count, glm::vec3 direction) {
    while (count > 0) {
        Gun::ShootTo(direction);
        // The wait also follows the last bullet, so the routine ends one period after it.
        co_await waitForBurstPeriod;
        --count;
    }
}
