/*
 * Works out availability and prices from the level that each concrete upgrade supplies through
 * Level and SetLevel.
 */
#include "game/economy/upgrades/UpgradeEntity.h"

#include "game/progression/ZoneManager.h"

#include <algorithm>
#include <limits>

void UpgradeEntity::Upgrade() {
    SetLevel(Level() + 1);
    // Raised after the store, so listeners already read the new level.
    OnUpgrade.Raise();
}

bool UpgradeEntity::PrerequisitesMet() const {
    return std::all_of(prerequisites.begin(), prerequisites.end(), [](const Prerequisite& p) { return p.Met(); });
}

bool UpgradeEntity::Locked() const {
    if (dayLimits.empty()) return false;
    const int32_t day = zoneManager->Day;
    // The first entry not yet past decides alone: with {3, 2} and {6, 5}, day 4 caps at 5 and day
    // 7 has no cap.
    for (const DayLimit& dayLimit : dayLimits)
        if (dayLimit.Day >= day) return Level() >= dayLimit.Limit;
    return false;
}

int32_t UpgradeEntity::LinearCost(int64_t steps) const {
    return ClampCost(int64_t{baseCost} + steps * int64_t{increasePerLevel});
}

int32_t UpgradeEntity::ClampCost(int64_t cost) {
    return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, std::numeric_limits<int32_t>::max()));
}
