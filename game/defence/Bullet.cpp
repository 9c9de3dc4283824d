/*
 * Flies a bullet by alternating ray casts and timed moves. Shoot starts the loop:
 * FlyToNextDamageable casts ahead, MoveTo carries the bullet to the hit point, and OnReached hits
 * what is there and casts again, until the damage is used up or nothing damageable lies ahead and
 * ShootToGround ends the flight. OnObjectSpawn must come before a pooled bullet's next Shoot,
 * because the list of objects already hit is cleared only there.
 */
#include "game/defence/Bullet.h"

#include "game/defence/Damageable.h"
#include "game/tweening/TolTween.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

using Tolvane::Tweening::TolTween;

void Bullet::Shoot(glm::vec3 newDirection, int32_t newDamage) {
    Log("Shoot", false);
    SetDamage(newDamage);
    direction = newDirection;
    // Casts at once, so the direction must be set by now.
    FlyToNextDamageable();
}

void Bullet::OnObjectSpawn() {
    Log("OnObjectSpawn", false);
    ResetHitDamageables();
    Activate();
}

void Bullet::Release() {
    Log("Release", false);
    Deactivate();
    OnRelease.Raise();
}

void Bullet::Hit(Damageable& damageable) { Hit(damageable, damage, true); }

void Bullet::Hit(Damageable& damageable, int32_t amount, bool pierce) {
    Log("Hit", false);
    // A repeated hit returns before damage is touched, so the bullet flies on with all it had.
    if (AlreadyHit(damageable)) return;
    int32_t remaining = 0;
    damageable.Hit(amount, remaining, damageSource);
    hitDamageables.push_back(damageable.InstanceId());
    // With 15 damage on 10 health, 5 is left for the next object; without pierce the bullet keeps
    // its damage.
    if (pierce) damage = remaining;
}

void Bullet::OnReached() {
    std::array<Damageable*, 1> found{};
    // The count includes colliders without a Damageable, whose entry is null; the bullet then
    // flies on undiminished.
    if (QueryDamageables(radius, found) > 0 && found[0]) {
        Hit(*found[0], damage, true);
        if (damage <= 0) {
            Release();
            return;
        }
    }
    FlyToNextDamageable();
}

void Bullet::ShootToGround() {
    RayHit hit;
    if (CastAhead(groundLayerMask, hit)) {
        MoveTo(hit, &Bullet::Release);
        return;
    }
    Release();
}

void Bullet::FlyToNextDamageable() {
    RayHit hit;
    if (CastAhead(damageableLayerMask, hit)) {
        MoveTo(hit, &Bullet::OnReached);
        return;
    }
    ShootToGround();
}

void Bullet::MoveTo(const RayHit& hit, void (Bullet::*arrived)()) {
    // At speed 40 a hit 20 units away takes 0.5 seconds. A call through the member pointer still
    // picks a subclass's override, so an ExplosiveBullet arrives in its own OnReached.
    TolTween::TolMove(transform(), hit.point, hit.distance / speed)->OnComplete([this, arrived] { (this->*arrived)(); });
}

bool Bullet::CastAhead(uint32_t mask, RayHit& hit) {
    if (glm::dot(direction, direction) <= 0.0f) return false;  // no way ahead: a miss
    return Raycast(transform().Position(), direction, kRayLength, mask, hit);
}

int Bullet::QueryDamageables(float sphereRadius, std::span<Damageable*> results) {
    return OverlapDamageables(transform().Position(), sphereRadius, damageableLayerMask, results);
}

void Bullet::SetDamage(int32_t value) {
    Log("SetDamage", false);
    damage = value;
}

void Bullet::ResetHitDamageables() {
    Log("ResetHitDamageables", false);
    hitDamageables.clear();
}

bool Bullet::AlreadyHit(const Damageable& damageable) const {
    return std::find(hitDamageables.begin(), hitDamageables.end(), damageable.InstanceId()) != hitDamageables.end();
}

bool Bullet::Raycast(glm::vec3 origin, glm::vec3 rayDirection, float maxDistance, uint32_t mask, RayHit& hit) {
    Engine::PhysicsHit found;
    if (!Engine::PhysicsSystem::Of(GetRuntime()).Raycast(origin, rayDirection, maxDistance, mask, found)) return false;
    hit.point = found.point;
    hit.distance = found.distance;
    return true;
}

int Bullet::OverlapDamageables(glm::vec3 centre, float sphereRadius, uint32_t mask, std::span<Damageable*> results) {
    // At most ten at a time (an explosion's reach), in a buffer of our own: no allocation per query.
    std::array<Engine::Collider*, 10> colliders{};
    // The smaller size wins: OnReached's array of one gets at most one collider, so the loop below
    // stays within results.
    const std::span<Engine::Collider*> buffer{colliders.data(), std::min(results.size(), colliders.size())};
    const int count = Engine::PhysicsSystem::Of(GetRuntime()).OverlapSphere(centre, sphereRadius, mask, buffer);
    for (int i = 0; i < count; ++i)
        results[static_cast<size_t>(i)] = colliders[static_cast<size_t>(i)]->GetGameObject().GetComponent<Damageable>();
    return count;
}
