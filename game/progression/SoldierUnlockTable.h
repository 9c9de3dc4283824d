#pragma once
// The designers' schedule of soldier levels: which level becomes available on which campaign day.
// The day-clear flow looks up the day just claimed (to show the soldier-unlocked screen); the
// merge button asks for the highest level unlocked so far, above which it offers no merge.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <vector>

class ZoneManager;

class SoldierUnlockTable final : public Engine::Asset {
public:
    struct SoldierUnlockEntity {
        int32_t Day = 0;           // campaign day, from 1
        int32_t SoldierLevel = 0;  // the level unlocked on that day
    };

    // Source of the current Day; designer-set.
    ZoneManager* zoneManager = nullptr;
    // The schedule, in ascending Day order.
    std::vector<SoldierUnlockEntity> entities;

    // The first entry whose Day is `day`, or nullptr when none has it. The pointer is into
    // `entities`: valid until the table is changed.
    const SoldierUnlockEntity* operator[](int32_t day) const;

    // The level unlocked before the current day: the entry's level counts from the day after its
    // Day. 0 (no soldier above the first level) for a table of fewer than two entries and for the
    // days up to and including the first entry's day; the last entry's level after its day.
    // 0, with an error line, when no zone manager is set.
    int32_t GetLastUnlockedSoldierLevel() const;
};
