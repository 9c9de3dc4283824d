#pragma once
// Anything in the battle with integer health: zombies, the tower, the barrier. A hit reports the
// damage left over, so that a piercing bullet can carry it on; health 0 means dead, and hits on the
// dead change nothing.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class HealthBar;

class Damageable : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Transform* ShotPoint() const { return shotPoint; }
    int32_t Health() const { return health; }

    virtual int32_t maxHealth() const { return baseMaxHealth; }
    // Hits and drops the remainder.
    bool Hit(int32_t damage);
    // `remainingDamage` = what `damage` exceeded the health by (all of it on a dead object).
    // Returns whether the object was alive.
    virtual bool Hit(int32_t damage, int32_t& remainingDamage);
    // The same hit, counted in the run's ledger as dealt by `source` (what health it took, and
    // whether it killed).
    bool Hit(int32_t damage, int32_t& remainingDamage, std::string_view source);
    // Clamps to 0..maxHealth; updates the health bar on a change; dies at 0 (every time).
    void SetHealth(int32_t value);
    // Full health; no health bar update, no onSetHealth.
    void ResetHealth();
    // A structure's trigger volume was entered or left by this object.
    virtual void OnTriggerEnterNotification() {}
    virtual void OnTriggerExitNotification() {}
    virtual void Die() = 0;

    // Resets health whenever the object is activated.
    void OnEnable() override;

    // Raised by the deaths of zombies and the tower.
    Engine::Event<> OnDied;
    // Raised when a change of health lowers it and leaves the object alive (a change to 0 is a
    // death, which OnDied tells), after the health bar and onSetHealth have seen it.
    Engine::Event<> OnHurt;

    // Designer values, set by content.
    int32_t baseMaxHealth = 10;
    Engine::Transform* shotPoint = nullptr;
    HealthBar* healthBar = nullptr;

protected:
    // Runs after every SetHealth.
    std::vector<std::function<void()>> onSetHealth;
    int32_t health = 0;
};
