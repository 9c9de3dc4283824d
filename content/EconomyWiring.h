#pragma once
// What the purchases change in the level scene: a bought soldier joins the tower
// (Tower::AddSoldier), a merge bought merges (Tower::Merge), a higher soldier buying level
// promotes the soldiers below it (Tower::PromoteLowLevelSoldiers), and a turret damage level
// updates every turret's gun (Turret::UpdateGunDamage). The handlers are bound to the life of the
// tower and turrets, so the upgrades (which live for the whole process) skip them once the level
// scene is gone. Call once per level scene, after the tower and turrets are built.

#include "content/UpgradeAssets.h"

#include "game/defence/Tower.h"
#include "game/defence/Turret.h"

#include <span>

namespace Content {

void WireUpgradeEffects(const UpgradeAssets& upgrades, Tower& tower, std::span<Turret* const> turrets);

}  // namespace Content
