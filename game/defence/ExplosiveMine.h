#pragma once
// A mine whose blast splits `damage` evenly (integer division) among the colliders it affects.
// damage = ceil(damageIncreaseRate ^ explosive-mine damage level x baseDamage). While active it
// counts once in the damage estimate, armed or spent.

#include "game/defence/IDamageObject.h"
#include "game/defence/Mine.h"
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

class TowerDPS;

class ExplosiveMine final : public Mine, public IDamageObject {
public:
    // Registers with towerDPS.
    void OnEnable() override;
    // Registers again: a level scene empties the estimate after its mines are switched on and
    // before their first frame.
    void Start() override;
    // Unregisters.
    void OnDisable() override;

    // The mine's share of the damage estimate: Damage().
    int32_t GetDamage() override { return Damage(); }
    // ceil(damageIncreaseRate ^ level x baseDamage).
    int32_t Damage() const;
    // zombie hit by damage / n.
    void OnExplosion(Zombie& zombie, int32_t numberOfAffectedZombies) override;

    // Designer values, set by content.
    TowerDPS* towerDPS = nullptr;
    const PreparationUpgradeEntity* damageUpgrade = nullptr;  // none counts as level 0
    int32_t baseDamage = 200;
    float damageIncreaseRate = 1.3f;
};
