/*
 * Subscribes methods of the tower and the turrets to the purchase events, each handler registered
 * with the object it calls as its owner.
 */
#include "content/EconomyWiring.h"

namespace Content {
namespace {
constexpr int kKey = 0x600d;
}

void WireUpgradeEffects(const UpgradeAssets& upgrades, Tower& tower, std::span<Turret* const> turrets) {
    Tower* target = &tower;
    upgrades.soldierBuy.OnUpgrade.Add(tower, kKey, [target] { target->AddSoldier(); });
    upgrades.merge.OnUpgrade.Add(tower, kKey, [target] { target->Merge(); });
    upgrades.soldierBuyingLevel.OnUpgrade.Add(tower, kKey, [target] { target->PromoteLowLevelSoldiers(); });
    for (Turret* turret : turrets) {
        // Null entries are allowed in the span and skipped, since the next line dereferences the
        // pointer.
        if (!turret) continue;
        upgrades.turretDamage.OnUpgrade.Add(*turret, kKey, [turret] { turret->UpdateGunDamage(); });
    }
}

}  // namespace Content
