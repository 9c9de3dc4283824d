#pragma once
// What the defence reads of an upgrade: its current level and its highest level. The fire rate,
// the structures' health and the turret damage all scale with one upgrade's level.

#include <cstdint>

class IUpgradeLevel {
public:
    virtual ~IUpgradeLevel() = default;
    // The level bought so far, 0 at the start.
    virtual int32_t Level() const = 0;
    // The highest level; negative when there is none.
    virtual int32_t Limit() const = 0;
};
