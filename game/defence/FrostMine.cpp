/*
 * Turns the duration upgrade's level into freeze seconds at the moment of the blast; with the
 * defaults, level 3 gives 5 + 1 x 3 = 8 seconds.
 */
#include "game/defence/FrostMine.h"

#include "game/enemies/Zombie.h"

float FrostMine::Duration() const {
    const int32_t level = durationUpgrade ? durationUpgrade->Level() : 0;
    return baseDuration + durationIncrease * static_cast<float>(level);
}

void FrostMine::OnExplosion(Zombie& zombie, int32_t) { zombie.Freeze(Duration()); }
