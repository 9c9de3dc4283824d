#pragma once
// A fixed gun emplacement. Its head aims in three dimensions and it fires once the head faces the
// target within 20 degrees (horizontally). Its damage per second grows by damageIncreaseRate per
// damage-upgrade level, and the gun's damage per shot follows before the first frame and whenever
// UpdateGunDamage is called. The barrel spins fast (animator float "Speed" 20) while shooting and
// idles at 1 otherwise. Turrets are switched on by count, so they register with the damage
// estimate through designer wiring rather than by themselves.

#include "game/defence/Shooter.h"
#include "game/economy/upgrades/TurretDamageUpgradeEntity.h"

#include "engine/animation/Animator.h"

class Turret final : public Shooter {
public:
    static constexpr float kFaceLimitDegrees = 20.0f;

    // UpdateGunDamage.
    void Start() override;

    bool FacedTarget() const override;
    // The gun's damage per shot: ceil(dps x Cooldown / dpsDivider x rate ^ level). Also
    // designer-wired to the damage upgrade's purchase.
    void UpdateGunDamage();
    // dps x rate ^ level.
    float GetDPS() override;
    void RegisterSelfToTowerDPS();
    void UnregisterSelfToTowerDPS();

    // The shooter's behaviour, then the barrel spins up (or down) over 0.1 s.
    void StartShooting() override;
    void StopShooting() override;
    // Turns the head towards `point` (pitch included) by frame time x 3 x speed-up of the way.
    void Face(glm::vec3 point) override;
    // Stops targeting and drops the target.
    void Die();

    // Designer values, set by content.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> head;
    const TurretDamageUpgradeEntity* damageUpgrade = nullptr;  // none counts as level 0
    float damageIncreaseRate = 1.2f;

private:
    float DamageFactor() const;
    Engine::Transform& Head();
    const Engine::Transform& Head() const;
    void SpinBarrel(float speed);
};
