/*
 * Turns a head towards a target, converts damage per second into damage per shot and drives the
 * barrel's spin. The shooting itself stays in Shooter, whose start and stop run first, with the
 * spin added after them. DamageFactor feeds both GetDPS and UpdateGunDamage, but the gun stores
 * its result, so UpdateGunDamage has to run again after a change of upgrade level, dps or
 * cooldown, while GetDPS works it out at each call.
 */
#include "game/defence/Turret.h"

#include "game/defence/Damageable.h"
#include "game/defence/Gun.h"
#include "game/defence/TowerDPS.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace {
constexpr float kSpinSeconds = 0.1f;
constexpr float kSpinShooting = 20.0f;
constexpr float kSpinIdle = 1.0f;
}  // namespace

void Turret::Start() { UpdateGunDamage(); }

bool Turret::FacedTarget() const {
    Damageable* current = target.Get();
    if (!current) return false;
    const Engine::Transform& aim = Head();
    return FacesWithin(aim.Forward(), current->GetTransform().Position() - aim.Position(), kFaceLimitDegrees);
}

void Turret::UpdateGunDamage() {
    Log("UpdateGunDamage", false);
    // For dps 10, a cooldown of 0.5, a divider of 1 and level 2 at rate 1.2, a shot does ceil(10 x
    // 0.5 x 1.44) = ceil(7.2) = 8.
    if (Gun* own = gun.Get())
        own->BaseDamage = CeilToDamage(dps * Cooldown() / static_cast<float>(dpsDivider) * DamageFactor());
}

float Turret::GetDPS() { return dps * DamageFactor(); }

void Turret::RegisterSelfToTowerDPS() {
    if (towerDPS) towerDPS->Register(*this);
}

void Turret::UnregisterSelfToTowerDPS() {
    if (towerDPS) towerDPS->Unregister(*this);
}

void Turret::StartShooting() {
    Shooter::StartShooting();
    SpinBarrel(kSpinShooting);
}

void Turret::StopShooting() {
    Shooter::StopShooting();
    SpinBarrel(kSpinIdle);
}

void Turret::Face(glm::vec3 point) {
    Engine::Transform& aim = Head();
    const glm::quat wanted = Engine::Rotation::LookRotation(point - aim.Position());
    // At 60 frames a second and a multiplier of 1 the step is 3 / 60 = 0.05 of the remaining turn,
    // so the head slows down as it closes in.
    const float step = GetRuntime().GetTime().DeltaTime() * 3.0f * ShootFrequencyMultiplier();
    aim.SetRotation(Nlerp(aim.Rotation(), wanted, step));
}

void Turret::Die() {
    Log("Die", false);
    if (Targeting()) StopTargeting();
    if (target) RemoveTarget();
}

float Turret::DamageFactor() const {
    const int32_t level = damageUpgrade ? damageUpgrade->Level() : 0;
    return std::pow(damageIncreaseRate, static_cast<float>(level));
}

Engine::Transform& Turret::Head() {
    Engine::Transform* own = head.Get();
    return own ? *own : transform();
}

const Engine::Transform& Turret::Head() const {
    Engine::Transform* own = head.Get();
    return own ? *own : GetTransform();
}

// A stop can follow a start within the 0.1 s of the tween, so the running spin is killed first and
// two tweens don't compete for "Speed".
void Turret::SpinBarrel(float speed) {
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(GetRuntime());
    tweens.Kill(transform());
    Engine::Animator* barrel = animator.Get();
    if (!barrel) return;
    // The spin tween is tied to the animator: the previous spin is found there, not on the transform.
    tweens.Kill(*barrel);
    Engine::TweenShortcuts::Float(*barrel, "Speed", speed, kSpinSeconds);
}
