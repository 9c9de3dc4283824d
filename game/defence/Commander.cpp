/*
 * Runs the commander's throwing skill next to its ordinary shooting. UseSkill drops the current
 * target, starts the cooldown tween and starts ThrowRoutine, which works through timed waits.
 * usingSkill, set for the length of the throw, makes FacedTarget false and lets FaceTarget turn to
 * lastKnownTargetPosition. The gun is put away for part of that time, so the routine's end,
 * CancelThrowing and OnDisable all have to leave it active and the flag cleared.
 */
#include "game/defence/Commander.h"

#include "game/defence/Gun.h"
#include "game/defence/Throwable.h"
#include "game/enemies/Zombie.h"
#include "game/tweening/TolTween.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

void Commander::Start() { UpdateGunDamage(); }

void Commander::OnDisable() {
    if (usingSkill) {
        usingSkill = false;
        SetGunActive(true);
    }
    throwRoutine = {};
    Soldier::OnDisable();
}

void Commander::OnDestroy() {
    // StopCooldown writes 0 to the shared variable even without a tween, so it is called only
    // while this commander is driving the value.
    if (cooldownTween) StopCooldown();
}

void Commander::UpdateGunDamage() {
    Log("UpdateGunDamage", false);
    const int32_t level = damageUpgrade ? damageUpgrade->Level() : 0;
    // At level 2 with rate 1.4 the upgrade factor is 1.4 x 1.4 = 1.96; level 0 gives 1.
    if (Gun* own = gun.Get())
        own->BaseDamage = CeilToDamage(dps * Cooldown() / static_cast<float>(dpsDivider) *
                                       std::pow(damageIncreaseRate, static_cast<float>(level)));
}

void Commander::UseSkill() {
    Log("UseSkill", false);
    // Nothing to throw at: the skill is not spent and whatever the commander did goes on.
    if (!FindNearestZombie(std::numeric_limits<float>::max())) {
        Engine::Log::Info(*this, "No zombie to throw at");
        return;
    }
    if (target) {
        RemoveTarget();
    } else if (Targeting()) {
        StopTargeting();
    }
    StartCooldown();
    ThrowWeapon();
}

void Commander::StartCooldown() {
    Log("StartCooldown", false);
    StopCooldown();
    if (!remainingCooldownPercent) return;
    remainingCooldownPercent->SetValue(1.0f);
    // The tween's getter and setter hold the variable and not the commander, so a step does not
    // touch this object.
    Tolvane::Core::FloatVariable* percent = remainingCooldownPercent;
    cooldownTween = Tolvane::Tweening::TolTween::To(
        GetRuntime(), [percent] { return percent->Value(); }, [percent](float value) { percent->SetValue(value); },
        0.0f, SkillCooldown());
    const Engine::Ref<Commander> self{*this};
    // Weak, because a shared pointer held by the tween's own callback would keep the tween alive.
    // The comparison lets a finished tween clear the member only if no newer one has replaced it.
    const std::weak_ptr<Tolvane::Tweening::TolTweener<float>> mine = cooldownTween;
    cooldownTween->OnComplete([self, mine] {
        Commander* commander = self.Get();
        if (commander && commander->cooldownTween == mine.lock()) commander->cooldownTween.reset();
    });
}

void Commander::StopCooldown() {
    Log("StopCooldown", false);
    if (cooldownTween) {
        // Emptied before Kill, so that CoolingDown is already false for whatever Kill may call.
        const auto running = std::move(cooldownTween);
        cooldownTween.reset();
        running->Kill(false);
    }
    if (remainingCooldownPercent) remainingCooldownPercent->SetValue(0.0f);
}

void Commander::ThrowWeapon() {
    Log("ThrowWeapon", false);
    throwRoutine = StartRoutine(ThrowRoutine());
}

void Commander::CancelThrowing() {
    if (!IsRunning(throwRoutine)) return;
    Log("Canceled Throw", false);
    StopRoutine(throwRoutine);
    // The rest of ThrowRoutine will not run, so its closing steps are done here.
    SetGunActive(true);
    usingSkill = false;
    if (target) {
        RemoveTarget();
        StartTargeting();
    }
}

Engine::Routine Commander::ThrowRoutine() {
    usingSkill = true;
    if (Engine::Animator* own = animator.Get()) own->SetTrigger("Throw");
    SetGunActive(false);
    Engine::Ref<Zombie> aimedAt;
    // ThrowWeapon can be called without UseSkill's check; with no zombie, the place kept from
    // before stays in use.
    if (Zombie* nearest = FindNearestZombie(std::numeric_limits<float>::max())) {
        aimedAt = *nearest;
        lastKnownTargetPosition = nearest->GetTransform().Position();
    }
    co_await Engine::WaitForSeconds{kHandWait};

    Engine::Ref<Throwable> thrown;
    if (throwableWeaponPool) {
        Engine::Transform& hand = Hand();
        if (Throwable* taken = throwableWeaponPool->Get<Throwable>(hand.Position(), hand.Rotation())) {
            taken->GetTransform().SetParent(&hand);
            thrown = *taken;
        }
    }
    // A zombie that died during the first wait is out of the set and gone back to its pool:
    // the throw goes to where it was seen.
    Zombie* zombie = aimedAt.Get();
    // A target picked up during the first wait is left alone.
    if (zombie && zombie->Health() > 0 && zombie->GetGameObject().ActiveInHierarchy() && !target) {
        const Engine::Ref<Zombie> locked = aimedAt;
        SetTarget(*zombie, [this, locked] {
            // Read before RemoveTarget, and used by Throw if the death comes before the release.
            // While the zombie lives, its steps do not change the kept place.
            if (Zombie* dead = locked.Get()) lastKnownTargetPosition = dead->GetTransform().Position();
            RemoveTarget();
        });
    }
    co_await Engine::WaitForSeconds{kReleaseWait};

    Engine::Log::Info(*this, "Throw");
    // Looked up again through the reference, since the object may have gone during the wait.
    if (Throwable* flying = thrown.Get()) {
        flying->GetTransform().SetParent(nullptr);
        flying->Throw(lastKnownTargetPosition);
    }
    co_await Engine::WaitForSeconds{kGunBackWait};

    SetGunActive(true);
    co_await Engine::WaitForSeconds{kRecoverWait};

    // About 1.6 seconds after the start (0.3 + 0.63 + 0.28 + 0.39); until here FacedTarget has
    // held back the shots.
    usingSkill = false;
    if (target) {
        RemoveTarget();
        StartTargeting();
    }
    throwRoutine = {};
}

void Commander::FaceTarget() {
    if (usingSkill && !target) {
        Face(lastKnownTargetPosition);
        return;
    }
    Shooter::FaceTarget();
}

bool Commander::FacedTarget() const { return !usingSkill && Shooter::FacedTarget(); }

float Commander::SkillCooldown() const {
    const int32_t level = saveData ? saveData->Value().MolotovCooldownLevel : 0;
    // With the default values, level 5 gives 30 - 2 x 5 = 20 seconds.
    return baseSkillCooldown - skillCooldownReductionPerLevel * static_cast<float>(level);
}

Engine::Transform& Commander::Hand() {
    Engine::Transform* hand = throwableContainer.Get();
    return hand ? *hand : transform();
}

void Commander::SetGunActive(bool active) {
    Gun* own = gun.Get();
    // A gun on the commander's own object cannot be put away without putting the commander away.
    if (!own || &own->GetGameObject() == &GetGameObject()) return;
    if (active) {
        own->Activate();
    } else {
        own->Deactivate();
    }
}
