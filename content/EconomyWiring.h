#pragma once
// What the purchases change in the level scene: a bought soldier joins the tower, a merge merges,
// a higher soldier buying level promotes the soldiers below it, and a turret damage level updates
// every turret's gun. Handlers are bound to the life of the scene object they reach, so the
// upgrades (which live for the whole process) skip them once the level scene is gone. Call once
// per level scene, after the tower and turrets are built.
//
// A template so that the wiring does not depend on how the tower and turret classes are built,
// only on the four operations it calls.

#include "content/UpgradeAssets.h"

#include <span>

namespace Content {

template <class TowerT, class TurretT>
void WireUpgradeEffects(const UpgradeAssets& upgrades, TowerT& tower, std::span<TurretT* const> turrets) {
    constexpr int kKey = 0x600d;
    TowerT* target = &tower;
    upgrades.soldierBuy.OnUpgrade.Add(tower, kKey, [target] { target->AddSoldier(); });
    upgrades.merge.OnUpgrade.Add(tower, kKey, [target] { target->Merge(); });
    upgrades.soldierBuyingLevel.OnUpgrade.Add(tower, kKey, [target] { target->PromoteLowLevelSoldiers(); });
    for (TurretT* turret : turrets) {
        if (!turret) continue;
        upgrades.turretDamage.OnUpgrade.Add(*turret, kKey, [turret] { turret->UpdateGunDamage(); });
    }
}

}  // namespace Content
