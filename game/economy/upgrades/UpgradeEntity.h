#pragma once
// Everything the player buys level by level. The level itself lives in the player's save record
// (each concrete upgrade reads and writes one field), so it persists with the save; the asset holds
// the designer's numbers and computes every state on each read, caching nothing.
//
// States, as the buttons and lists use them:
//   MaxedOut          limit >= 0 and Level >= limit
//   Locked            the first day limit whose Day is today or later caps the level (see Locked)
//   PrerequisitesMet  every prerequisite upgrade has reached its level
//   Upgradeable       Affordable, not MaxedOut, not Locked, PrerequisitesMet (the list badge)
// BuyUpgrade pays and gains a level without testing the other states: the buttons that call it
// are not interactive while an upgrade is maxed out or locked.

#include "game/core/save/SaveDataVariable.h"

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

class ZoneManager;

class UpgradeEntity : public Engine::Asset {
public:
    // Another upgrade that must reach `Level` before this one counts as available.
    struct Prerequisite {
        UpgradeEntity* Entity = nullptr;
        int32_t Level = 0;
        bool Met() const { return Entity->Level() >= Level; }
    };
    // Up to and including day `Day`, the level is capped at `Limit`. Kept in ascending Day order.
    struct DayLimit {
        int32_t Day = 0;
        int32_t Limit = 0;
    };

    ZoneManager* zoneManager = nullptr;  // today's Day, for the day limits; needed when there are any
    int32_t baseCost = 10;               // price at level 0 (each upgrade's formula says how it is used)
    int32_t increasePerLevel = 10;       // price increase per level
    std::vector<Prerequisite> prerequisites;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;  // holds the level, the money and the tools
    std::string upgradeName;
    // Raised after every level gain.
    Engine::Event<> OnUpgrade;
    int32_t limit = -1;  // the highest level; negative: none
    std::vector<DayLimit> dayLimits;

    // The current level, from the save record.
    virtual int32_t Level() const = 0;
    // Whether the player holds enough of the upgrade's currency for Cost.
    virtual bool Affordable() const = 0;
    // The price of the next level, never negative.
    virtual int32_t Cost() const = 0;
    // The buying flow of the kind of upgrade (money or tools).
    virtual void BuyUpgrade() = 0;
    // One level more, then OnUpgrade. No check of any kind: free grants call it directly.
    virtual void Upgrade();

    const std::string& UpgradeName() const { return upgradeName; }
    bool MaxedOut() const { return limit >= 0 && Level() >= limit; }
    bool PrerequisitesMet() const;
    bool Locked() const;
    bool Upgradeable() const { return Affordable() && !MaxedOut() && !Locked() && PrerequisitesMet(); }
    int32_t Limit() const { return limit; }

protected:
    // Stores `level` in the save record (and wherever else the upgrade keeps it).
    virtual void SetLevel(int32_t level) = 0;

    // baseCost + steps × increasePerLevel, kept within [0, INT32_MAX]: a price that does not fit
    // in 32 bits stays out of reach instead of wrapping around to a negative, payable one.
    int32_t LinearCost(int64_t steps) const;
    // `cost` kept within [0, INT32_MAX].
    static int32_t ClampCost(int64_t cost);
};
