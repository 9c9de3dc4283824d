/*
 * Derives a structure's maximum health from its upgrade level and passes trigger contacts on to
 * the Damageable on the other object.
 */
#include "game/defence/DamageableStructure.h"

#include "engine/physics/Collider.h"

#include <algorithm>
#include <limits>

int32_t DamageableStructure::maxHealth() const {
    // Held in 64 bits so that the product below cannot overflow before it is clamped: base 10,
    // level 3 and increase 100 give 310.
    const int64_t level = healthUpgrade ? healthUpgrade->Level() : 0;
    const int64_t total = static_cast<int64_t>(baseMaxHealth) + level * healthIncrease;
    // A designer's large numbers must not wrap around to a negative maximum.
    return static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

void DamageableStructure::OnTriggerEnter(Engine::Collider& other) { NotifyTriggerEnter(other.GetGameObject()); }

void DamageableStructure::OnTriggerExit(Engine::Collider& other) { NotifyTriggerExit(other.GetGameObject()); }

void DamageableStructure::NotifyTriggerEnter(const Engine::GameObject& other) const {
    // The call goes to the object that walked in, not to this structure.
    if (auto* damageable = other.GetComponent<Damageable>()) damageable->OnTriggerEnterNotification();
}

void DamageableStructure::NotifyTriggerExit(const Engine::GameObject& other) const {
    if (auto* damageable = other.GetComponent<Damageable>()) damageable->OnTriggerExitNotification();
}
