/*
 * Computes the blast damage anew on each call, so a raised upgrade level counts from the next
 * read.
 */
#include "game/defence/ExplosiveMine.h"

#include "game/defence/TowerDPS.h"
#include "game/enemies/Zombie.h"

#include <cmath>
#include <limits>

void ExplosiveMine::OnEnable() {
    if (towerDPS) towerDPS->Register(static_cast<IDamageObject&>(*this));
}

void ExplosiveMine::Start() {
    if (towerDPS) towerDPS->Register(static_cast<IDamageObject&>(*this));
}

void ExplosiveMine::OnDisable() {
    if (towerDPS) towerDPS->Unregister(static_cast<IDamageObject&>(*this));
}

int32_t ExplosiveMine::Damage() const {
    const int32_t level = damageUpgrade ? damageUpgrade->Level() : 0;
    const float rounded =
        std::ceil(std::pow(damageIncreaseRate, static_cast<float>(level)) * static_cast<float>(baseDamage));
    if (std::isnan(rounded) || rounded <= 0.0f) return 0;
    // 2147483648 is 2^31, one past the int32_t maximum; casting a float that large would be
    // undefined.
    if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

void ExplosiveMine::OnExplosion(Zombie& zombie, int32_t numberOfAffectedZombies) {
    if (numberOfAffectedZombies <= 0) return;
    int32_t remaining = 0;
    // The division drops the remainder: 200 among 3 gives 66 each, and more zombies than damage
    // gives 0.
    zombie.Hit(Damage() / numberOfAffectedZombies, remaining, "mines");
}
