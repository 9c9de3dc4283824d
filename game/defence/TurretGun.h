#pragma once
// The turret's gun: a plain gun. Its damage comes from the turret (Turret::UpdateGunDamage).

#include "game/defence/Gun.h"
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class TurretGun final : public Gun {
public:
    // Designer-set; the turret reads the same upgrade for the damage.
    const PreparationUpgradeEntity* damageUpgrade = nullptr;
};
