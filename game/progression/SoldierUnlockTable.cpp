#include "game/progression/SoldierUnlockTable.h"

#include "game/progression/ZoneManager.h"

#include "engine/core/Log.h"

const SoldierUnlockTable::SoldierUnlockEntity* SoldierUnlockTable::operator[](int32_t day) const {
    for (const SoldierUnlockEntity& entity : entities)
        if (entity.Day == day) return &entity;
    return nullptr;
}

int32_t SoldierUnlockTable::GetLastUnlockedSoldierLevel() const {
    if (!zoneManager) {
        Engine::Log::Error(*this, "GetLastUnlockedSoldierLevel: no zone manager is set");
        return 0;
    }
    if (entities.size() < 2) return 0;
    const int32_t day = zoneManager->Day;
    for (size_t k = 0; k + 1 < entities.size(); ++k)
        if (entities[k].Day < day && day <= entities[k + 1].Day) return entities[k].SoldierLevel;
    // Up to the first entry's day nothing is unlocked yet; giving the last level there would let
    // every merge through.
    if (day <= entities.front().Day) return 0;
    return entities.back().SoldierLevel;
}
