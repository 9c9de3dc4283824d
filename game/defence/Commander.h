#pragma once
// The soldier at the top of the tower, with one skill: on the player's command it throws a
// molotov at the nearest zombie (at any distance), then the skill cools down for SkillCooldown
// seconds (baseSkillCooldown - skillCooldownReductionPerLevel x molotov-cooldown level) of game
// time, shown through remainingCooldownPercent falling from 1 to 0.
//
// The throw, in game time: "Throw" trigger, gun put away, nearest zombie found and its place
// kept; 0.3 s later the molotov appears in the hand and the commander locks onto the zombie
// (if it dies now, its place at death is kept); 0.63 s later the molotov leaves the hand towards
// the kept place (log line "Throw"); 0.28 s later the gun is back; 0.39 s later the skill is
// over and a commander still locked on drops the target and looks again. It faces the target,
// or the kept place, meanwhile and does not shoot.
//
// With no zombie in the set, UseSkill does nothing at all: nothing is thrown, no cooldown
// starts, and the commander goes on with what it was doing.
//
// The cooldown ends with the commander: a destroyed commander leaves the skill ready.
//
// Its gun damage is ceil(dps x Cooldown / dpsDivider x damageIncreaseRate ^ commander-damage
// level); GetDPS stays the plain dps. The gun must sit on a child object: it is put away by
// deactivating its object.

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/defence/Soldier.h"
#include "game/economy/upgrades/CommanderDamageUpgradeEntity.h"

#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Tolvane::Tweening {
template <class T>
class TolTweener;
}
class SkillButton;
class Throwable;

class Commander final : public Soldier {
public:
    // Waits of the throw, in seconds of game time.
    static constexpr float kHandWait = 0.3f;
    static constexpr float kReleaseWait = 0.63f;
    static constexpr float kGunBackWait = 0.28f;
    static constexpr float kRecoverWait = 0.39f;

    // UpdateGunDamage.
    void Start() override;
    // A throw cut short by deactivation gives the gun back.
    void OnDisable() override;
    // Ends a running cooldown (the value goes to 0): the shared variable must not be driven by
    // the tween of a commander that is gone with its scene.
    void OnDestroy() override;

    // The gun's damage per shot with the commander-damage factor. Designer-wired to the purchase.
    void UpdateGunDamage();
    // Drops the target (or stops looking), starts the cooldown and throws; nothing without a
    // zombie to throw at. Wired to the skill button's click.
    void UseSkill();
    // remainingCooldownPercent to 1, then down to 0 over SkillCooldown seconds of game time.
    void StartCooldown();
    // Ends the cooldown: the skill is ready at once. Designer-wired.
    void StopCooldown();
    // Starts the throw routine.
    void ThrowWeapon();
    // Ends a running throw: gun back, skill over, a target dropped and targeting restarted. A
    // molotov already in the hand stays there. Nothing when no throw runs. Designer-wired.
    void CancelThrowing();
    // While throwing without a target, faces the kept place; otherwise the shooter's way.
    void FaceTarget() override;
    // Never while the skill is in use, so no shot is fired even when something else has made the
    // commander lock on meanwhile (the wave's start tells every idle shooter to look).
    bool FacedTarget() const override;

    // baseSkillCooldown - skillCooldownReductionPerLevel x MolotovCooldownLevel, in seconds.
    float SkillCooldown() const;
    bool UsingSkill() const { return usingSkill; }
    bool Throwing() const { return IsRunning(throwRoutine); }
    bool CoolingDown() const { return static_cast<bool>(cooldownTween); }
    glm::vec3 LastKnownTargetPosition() const { return lastKnownTargetPosition; }

    // Designer values, set by content.
    float damageIncreaseRate = 1.4f;
    float baseSkillCooldown = 30.0f;              // seconds at molotov-cooldown level 0
    float skillCooldownReductionPerLevel = 2.0f;  // seconds per level
    Tolvane::Core::ObjectPool* throwableWeaponPool = nullptr;  // molotovs
    Tolvane::Core::FloatVariable* remainingCooldownPercent = nullptr;
    Engine::Ref<Engine::Transform> throwableContainer;  // the hand; none: the commander itself
    Tolvane::Core::SaveDataVariable* saveData = nullptr;  // none counts as cooldown level 0
    SkillButton* skillButton = nullptr;                   // for the scene's wiring only
    const CommanderDamageUpgradeEntity* damageUpgrade = nullptr;  // none counts as level 0

private:
    Engine::Routine ThrowRoutine();
    Engine::Transform& Hand();
    void SetGunActive(bool active);

    std::shared_ptr<Tolvane::Tweening::TolTweener<float>> cooldownTween;
    bool usingSkill = false;
    glm::vec3 lastKnownTargetPosition{0.0f};
    Engine::RoutineHandle throwRoutine;
};
