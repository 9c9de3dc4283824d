#pragma once
// A mine whose blast freezes every zombie it affects for `duration` seconds (unscaled):
// baseDuration + durationIncrease x frost-mine duration level.

#include "game/defence/Mine.h"
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class FrostMine final : public Mine {
public:
    // baseDuration + durationIncrease x level, in seconds.
    float Duration() const;
    // Freezes the zombie for Duration(); the count of affected zombies does not matter.
    void OnExplosion(Zombie& zombie, int32_t numberOfAffectedZombies) override;

    // Designer values, set by content.
    const PreparationUpgradeEntity* durationUpgrade = nullptr;  // none counts as level 0
    float baseDuration = 5.0f;      // seconds at level 0
    float durationIncrease = 1.0f;  // seconds per level
};
