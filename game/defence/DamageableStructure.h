#pragma once
// A fixed structure of the defence (the tower, the barrier): its maximum health grows with an
// upgrade's level, it can be repaired, and it tells a damageable that walks into or out of its
// trigger volume (a zombie reaching the wall) about it.
//
// The maximum is read afresh on every use: buying a level leaves the current health alone and the
// new maximum counts from the next reset, repair or health change.

#include "game/defence/Damageable.h"
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

#include <cstdint>

class DamageableStructure : public Damageable {
public:
    // baseMaxHealth + healthUpgrade level x healthIncrease (no upgrade counts as level 0).
    int32_t maxHealth() const override;
    // Back to standing with full health; reached through designer wiring.
    virtual void Repair() = 0;

    // Another collider entered or left this structure's trigger volume.
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    // `other` entered or left the volume: its Damageable, if it has one, is told; other objects
    // are ignored.
    void NotifyTriggerEnter(const Engine::GameObject& other) const;
    void NotifyTriggerExit(const Engine::GameObject& other) const;

    // Designer values, set by content.
    const PreparationUpgradeEntity* healthUpgrade = nullptr;  // tower or barrier health
    int32_t healthIncrease = 100;  // maximum health per upgrade level
};
