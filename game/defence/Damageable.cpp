/*
 * Turns hits into health changes and deaths. A hit works out its remainder, then passes the
 * lowered health to SetHealth, which clamps it and tells the health bar, the onSetHealth handlers,
 * and then OnHurt or Die, in that order. Enabling the object refills its health without these
 * steps.
 */
#include "game/defence/Damageable.h"

#include "game/core/stats/PlayLedger.h"
#include "game/ui/HealthBar.h"

#include <algorithm>

void Damageable::OnEnable() {
    Log("OnEnable", false);
    ResetHealth();
}

bool Damageable::Hit(int32_t damage) {
    int32_t ignored = 0;
    return Hit(damage, ignored);
}

bool Damageable::Hit(int32_t damage, int32_t& remainingDamage) {
    const int32_t before = health;
    const int64_t excess = static_cast<int64_t>(damage) - before;
    // 15 damage on 10 health leaves 5, and on a dead object all 15. Negative damage gets an upper
    // bound of 0, since std::clamp needs its bounds in order.
    remainingDamage = static_cast<int32_t>(std::clamp<int64_t>(excess, 0, std::max<int32_t>(damage, 0)));
    Log("Hit", false);
    // A dead object skips SetHealth, which would call Die again.
    if (before > 0) SetHealth(static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(before) - damage, INT32_MIN)));
    return before > 0;
}

// 15 damage on 10 health is counted as 10 dealt and one kill.
bool Damageable::Hit(int32_t damage, int32_t& remainingDamage, std::string_view source) {
    // Counted before the hit: a killing hit can end the wave, and whoever reads the ledger then
    // must find the kill in it.
    if (health > 0)
        Tolvane::Core::PlayLedger::Of(GetRuntime()).Damage(source, std::clamp(damage, 0, health), damage >= health);
    return Hit(damage, remainingDamage);
}

void Damageable::SetHealth(int32_t value) {
    Log("SetHealth", false);
    const int32_t previous = health;
    health = std::clamp(value, 0, std::max(maxHealth(), 0));
    if (health != previous && healthBar) {
        healthBar->SetPercent(static_cast<float>(health) / static_cast<float>(maxHealth()));
        healthBar->Show(4.0f);
    }
    for (const auto& handler : onSetHealth) handler();
    if (health < previous && health > 0) OnHurt.Raise();
    if (health == 0) {
        if (healthBar) healthBar->Hide();
        Die();
    }
}

void Damageable::ResetHealth() {
    Log("ResetHealth", false);
    health = maxHealth();
}
