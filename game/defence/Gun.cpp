/*
 * Turns one shot into a fixed sequence: take a bullet, show the flash, launch the bullet, advance
 * the count, play the sound. The shot count alone selects the muzzle, so a step's place before or
 * after the increment decides which muzzle it uses. Pool, flash and sound may each be absent
 * without stopping the sequence.
 */
#include "game/defence/Gun.h"

#include "game/core/sound/SoundManager.h"
#include "game/defence/Bullet.h"
#include "game/defence/Commander.h"
#include "game/defence/Damageable.h"
#include "game/defence/Turret.h"

void Gun::Shoot(Damageable& target) {
    Engine::Transform* point = target.ShotPoint();
    const glm::vec3 aim = point ? point->Position() : target.GetTransform().Position();
    ShootTo(aim - Muzzle().Position());
}

void Gun::ShootTo(glm::vec3 direction) {
    Bullet* bullet = TakeBullet(Muzzle().Position(), direction);
    ShowMuzzleFire();
    if (bullet) bullet->Shoot(direction, Damage());
    // Counts the shot even when the pool gave no bullet. It must follow the launch and the flash,
    // which belong to the current muzzle.
    ++shotCount;
    PlayShootSound();
}

void Gun::ShowFireRateEffect() {
    if (fireRateEffect) fireRateEffect->Spawn(Muzzle().Position(), glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
}

Engine::Transform& Gun::Muzzle() {
    if (muzzles.empty()) return transform();
    // With 3 muzzles and a shotCount of 4 this picks index 1. An expired entry falls back to the
    // gun's own transform.
    Engine::Transform* muzzle = muzzles[static_cast<size_t>(shotCount) % muzzles.size()].Get();
    return muzzle ? *muzzle : transform();
}

Bullet* Gun::TakeBullet(glm::vec3 from, glm::vec3 direction) {
    if (!bulletPool) return nullptr;
    Bullet* bullet = bulletPool->Get<Bullet>(from, Engine::Rotation::LookRotation(direction));
    if (bullet) bullet->damageSource = DamageSource();
    return bullet;
}

const char* Gun::DamageSource() {
    if (!damageSource) {
        const Engine::GameObject& object = GetGameObject();
        // Looked up at the first bullet and then kept, so moving the gun under another parent
        // later changes nothing.
        damageSource = object.GetComponentInParent<Commander>() ? "commander"
                       : object.GetComponentInParent<Turret>()  ? "turrets"
                                                                : "soldiers";
    }
    return damageSource;
}

void Gun::ShowMuzzleFire() {
    if (!muzzleFire) return;
    Engine::Transform* point = muzzleFireEffectPoint.Get();
    if (!point) point = &Muzzle();
    muzzleFire->Spawn(point->Position(), point->Rotation());
}

void Gun::PlayShootSound() {
    if (soundManager && shootSound) soundManager->PlaySound(shootSound, Muzzle().Position(), false, false);
}
