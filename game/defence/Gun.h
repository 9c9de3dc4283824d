#pragma once
// The weapon of a shooter: takes bullets from a pool and launches them at a target. The plain gun
// fires one bullet per shot and uses its muzzles in turn; BurstGun, Shotgun and TurretGun vary
// the shot. The owning shooter sets BaseDamage.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/ObjectPool.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class Bullet;
class Damageable;

namespace Tolvane::Core {
class SoundEntity;
class SoundManager;
}  // namespace Tolvane::Core

class Gun : public Tolvane::Core::TolvaneBehaviour {
public:
    // Damage of each bullet.
    virtual int32_t Damage() const { return BaseDamage; }
    // One shot at the target's shot point from the current muzzle.
    virtual void Shoot(Damageable& target);
    // One bullet along `direction` from the current muzzle; the next shot uses the next muzzle.
    virtual void ShootTo(glm::vec3 direction);
    // The fire-rate effect at the current muzzle; designer-wired.
    void ShowFireRateEffect();

    // muzzles[shotCount mod count]; the gun's own transform when it has no muzzles.
    Engine::Transform& Muzzle();
    // Shots fired so far.
    int32_t ShotCount() const { return shotCount; }

    int32_t BaseDamage = 10;

    // Designer values, set by content.
    Tolvane::Core::ObjectPool* bulletPool = nullptr;
    std::vector<Engine::Ref<Engine::Transform>> muzzles;
    Tolvane::Core::ObjectPool* fireRateEffect = nullptr;
    Tolvane::Core::ObjectPool* muzzleFire = nullptr;  // optional
    Engine::Ref<Engine::Transform> muzzleFireEffectPoint;
    const Tolvane::Core::SoundEntity* shootSound = nullptr;    // optional
    Tolvane::Core::SoundManager* soundManager = nullptr;       // optional

protected:
    // A bullet from the pool at `from`, looking along `direction`; null when the pool fails.
    Bullet* TakeBullet(glm::vec3 from, glm::vec3 direction);
    // The muzzle flash at its point, when the gun has one.
    void ShowMuzzleFire();
    // The shot sound at the current muzzle (the one of the next shot).
    void PlayShootSound();

    int32_t shotCount = 0;

private:
    // Which kind of defence the gun belongs to, for the run's ledger: found once, from the
    // shooter above it.
    const char* DamageSource();
    const char* damageSource = nullptr;
};
