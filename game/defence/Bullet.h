#pragma once
// A pooled, ray-cast bullet. It is no physics projectile: at launch it casts a ray along its
// direction; on a damageable it flies straight to the hit point at `speed`, hits what is there
// and, with damage left over, flies on along the same line (piercing); with nothing damageable
// ahead it flies to the ground and is released there, or at once when there is no ground within
// 100 units. An object is hit at most once per life of the bullet (from spawn to release), so a
// piercing bullet carries its excess on to the next zombie on the line.
//
// Physics queries go through the two private helpers at the bottom (a ray cast, and a sphere
// overlap that writes into a buffer the caller owns); tests may answer them themselves.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

class Damageable;

class Bullet : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    // Furthest a bullet looks ahead, in world units.
    static constexpr float kRayLength = 100.0f;

    // Launches along `direction` (any length but 0) carrying `damage`.
    void Shoot(glm::vec3 direction, int32_t damage);

    // Pool contract: forgets what it hit and activates; deactivates and goes back to the pool.
    void OnObjectSpawn() override;
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

    // Hit(damageable, damage, true).
    void Hit(Damageable& damageable);
    // Hits an object not yet hit in this life with `amount`; with `pierce` the bullet goes on
    // with the damage the hit left over.
    void Hit(Damageable& damageable, int32_t amount, bool pierce);

    // Arrived at a ray-cast point: hit the one damageable there, fly on with what is left.
    virtual void OnReached();
    // Nothing damageable ahead: fly to the ground and be released.
    virtual void ShootToGround();

    int32_t Damage() const { return damage; }
    glm::vec3 Direction() const { return direction; }
    // Objects hit since the spawn.
    size_t HitCount() const { return hitDamageables.size(); }

    // Designer values, set by content.
    float speed = 40.0f;                // world units per second
    float radius = 0.5f;                // of the check made on arrival
    uint32_t damageableLayerMask = 0;   // layers of the zombies
    uint32_t groundLayerMask = 0;
    // Who fired it, for the run's ledger; the gun sets it at each shot.
    const char* damageSource = "soldiers";

protected:
    struct RayHit {
        glm::vec3 point{0.0f};
        float distance = 0.0f;
    };

    // Casts the ray ahead against the damageable layers; moves to the hit in distance / speed
    // seconds with the game's own linear tween and calls OnReached there; with no hit,
    // ShootToGround.
    void FlyToNextDamageable();
    // A straight move to `point` with the game's own linear tween, then `arrived`.
    void MoveTo(const RayHit& hit, void (Bullet::*arrived)());
    // The ray from the bullet along its direction, kRayLength long, against `mask`.
    bool CastAhead(uint32_t mask, RayHit& hit);
    // The damageables within `sphereRadius` of the bullet, at most results.size().
    int QueryDamageables(float sphereRadius, std::span<Damageable*> results);

    int32_t damage = 1;
    glm::vec3 direction{0.0f};

private:
    void SetDamage(int32_t value);
    void ResetHitDamageables();
    bool AlreadyHit(const Damageable& damageable) const;

    // The physics seam. Nearest collider on `mask` along the ray (one that contains the origin
    // does not count); false when none.
    virtual bool Raycast(glm::vec3 origin, glm::vec3 rayDirection, float maxDistance, uint32_t mask, RayHit& hit);
    // The damageables of the colliders on `mask` touching the sphere, oldest first, at most
    // results.size() (and at most 10); returns how many were written (an entry is null for a
    // collider without a Damageable).
    virtual int OverlapDamageables(glm::vec3 centre, float sphereRadius, uint32_t mask,
                                   std::span<Damageable*> results);

    std::vector<uint64_t> hitDamageables;  // instance ids: a pooled zombie is the same object again
};
