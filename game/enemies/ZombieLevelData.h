#pragma once
// What one zombie level looks like and how strong it is. Health, damage and money are given per
// level unit: a zombie of level n has n times them (bosses use the table's last entry with their
// own, much higher level).

#include "game/core/data/VariableReference.h"

#include "engine/assets/Asset.h"
#include "engine/ui/Color.h"

class ZombieLevelData final : public Engine::Asset {
public:
    float Cooldown = 2.0f;  // seconds between two strikes
    Engine::Color Color;    // tint of the main material
    float Speed = 1.0f;     // walking speed, m/s, and playback speed of the walk
    float Scale = 1.0f;     // uniform scale of the zombie and of its dead body
    // Expected to refer to the health variable the wave controller writes for every wave.
    Tolvane::Core::IntReference BaseMaxHealth;
    Tolvane::Core::IntReference BaseDamage;  // strike damage per level unit
    Tolvane::Core::IntReference BaseMoney;   // money per level unit
};
