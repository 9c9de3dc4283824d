#pragma once
// Everything that shoots zombies on its own: soldiers, the commander, turrets. A shooter looks for
// the nearest zombie within range every 1.5 to 2 seconds (the period drawn once per targeting
// run), locks onto it, turns towards it every frame and fires its gun whenever it is out of
// cooldown and faces the target closely enough. It keeps the target until that zombie dies, even
// out of range; then, while the wave still runs, it looks again.
//
// States: idle (neither targeting nor shooting), targeting (looking, no target), locked (target
// set, shooting). Misuse is an error line with the shooter as context and changes nothing:
// "Already targeting!", "Was not targeting!", "Already has a target!", "Does not have a target!",
// "Was not shooting!", "There is no target!".
//
// The fire rate is shared by all shooters: cooldown = shootPeriod / (1 + 3 L / M) /
// speed-up / boost, with L and M the fire-rate upgrade's level and limit, read afresh on every
// use. The damage per shot is fixed when the shooter is created: ceil(dps x cooldown / dpsDivider),
// so a pooled soldier keeps the damage of its creation and gains only rate later.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/Variable.h"
#include "game/defence/IDPSObject.h"
#include "game/economy/upgrades/FireRateUpgradeEntity.h"
#include "game/enemies/WaveStateVariable.h"

#include "engine/core/Routine.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class Damageable;
class Gun;
class TowerDPS;
class Zombie;
class ZombieSet;

class Shooter : public Tolvane::Core::TolvaneBehaviour, public IDPSObject {
public:
    // Finds the gun, sets its damage per shot and prepares the ready-to-shoot wait.
    void Awake() override;
    // Turns towards the target.
    void Update() override;
    // Routines end with deactivation; the shooter is then neither targeting nor shooting.
    void OnDisable() override;

    // --- targeting -----------------------------------------------------------------------------
    // Starts looking (FindTarget at once, then every 1.5 to 2 s); "Already targeting!" if it is.
    void StartTargeting();
    // Stops looking; "Was not targeting!" if it was not.
    void StopTargeting();
    // Designer-wired to the wave's end: stops looking if it is.
    void OnWaveCleared();
    Zombie* FindNearestZombieInRange();
    // The zombie of the set nearest to the shooter (3D distance) and not more than `range` away;
    // at equal distances the earlier in the set. None for an empty set.
    Zombie* FindNearestZombie(float range);
    // Locks onto the nearest zombie in range, if any: stops looking, sets it, starts shooting.
    // "Already has a target!" when it has one.
    void FindTarget();
    // SetTarget(target, OnTargetDied).
    void SetTarget(Damageable& newTarget);
    // Stores the target and subscribes `onDied` to its OnDied; "Already has a target!" if set.
    void SetTarget(Damageable& newTarget, std::function<void()> onDied);
    // Unsubscribes and clears the target, stopping the shooting first; "There is no target!".
    void RemoveTarget();
    // RemoveTarget, then StartTargeting while the wave is STARTED.
    void OnTargetDied();

    // --- firing --------------------------------------------------------------------------------
    // Faces the target's shot point, when there is a target. Called every frame.
    virtual void FaceTarget();
    // Turns towards `point` (world).
    virtual void Face(glm::vec3 point) = 0;
    // Whether the shooter faces its target within 10 degrees (horizontally); false without one.
    virtual bool FacedTarget() const;
    // Starts the shooting routine; "Does not have a target!" without a target.
    virtual void StartShooting();
    // Stops it; "Was not shooting!" when none runs.
    virtual void StopShooting();
    // Fires the gun at the target now; "There is no target!" without one.
    virtual void Shoot();

    // IDPSObject: the nominal damage per second.
    float GetDPS() override { return dps; }

    // --- state ---------------------------------------------------------------------------------
    float Cooldown() const;
    bool InCooldown() const;
    bool Shooting() const { return shooting; }
    bool Targeting() const { return targeting; }
    Damageable* Target() const { return target.Get(); }
    Gun* GetGun() const { return gun.Get(); }
    double LastShootTime() const { return lastShootTime; }

    // The angle test behind FacedTarget: whether `forward` and `toTarget`, with their vertical
    // parts dropped, are at most `limitDegrees` apart (true when either is too short to tell).
    static bool FacesWithin(glm::vec3 forward, glm::vec3 toTarget, float limitDegrees);
    // Normalised linear interpolation of rotations, the short way round, `t` clamped to 0..1.
    static glm::quat Nlerp(glm::quat from, glm::quat to, float t);
    // The nearest of `candidates` to `from` within `range` (see FindNearestZombie).
    template <class T>
    static T* NearestWithin(const std::vector<T*>& candidates, glm::vec3 from, float range);

    // Designer values, set by content.
    int32_t dpsDivider = 1;
    float dps = 10.0f;
    Tolvane::Core::FloatVariable* shootFrequencyMultiplier = nullptr;  // none counts as 1
    Tolvane::Core::FloatVariable* boostMultiplier = nullptr;           // none counts as 1
    float range = 25.0f;         // world units
    float shootPeriod = 0.5f;    // seconds at fire-rate level 0 with both multipliers at 1
    WaveStateVariable* waveState = nullptr;
    ZombieSet* targetableZombieSet = nullptr;
    const FireRateUpgradeEntity* fireRateUpgrade = nullptr;  // none counts as level 0
    TowerDPS* towerDPS = nullptr;

    // The handler subscribed to the current target's OnDied.
    std::function<void()> onTargetDied;

protected:
    // The shared speed-up multiplier (also speeds up turning).
    float ShootFrequencyMultiplier() const;
    // ceil(value) as an integer damage; NaN and values beyond the 32-bit range are kept inside it.
    static int32_t CeilToDamage(float value);

    Engine::Ref<Gun> gun;
    Engine::Ref<Damageable> target;
    double lastShootTime = std::numeric_limits<float>::lowest();

private:
    Engine::Routine TargetingRoutine(uint64_t run);
    Engine::Routine ShootRoutine(uint64_t run);
    bool ReadyToShoot() const;

    Engine::WaitUntil waitUntilReadyToShoot;
    Engine::RoutineHandle shootRoutine;
    Engine::RoutineHandle targetingRoutine;
    // A routine runs its first part inside Start: a lock-on (or a kill) in that part stops it
    // before its handle exists. Each run has a number; a routine whose run is no longer current
    // ends at its next step, so there is never more than one of each kind.
    uint64_t targetingRun = 0;
    uint64_t shootRun = 0;
    bool targeting = false;
    bool shooting = false;
};

template <class T>
T* Shooter::NearestWithin(const std::vector<T*>& candidates, glm::vec3 from, float range) {
    float best = std::numeric_limits<float>::max();
    T* result = nullptr;
    for (T* candidate : candidates) {
        if (!candidate) continue;
        const glm::vec3 offset = candidate->GetTransform().Position() - from;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
        if (distance < best && distance <= range) {
            best = distance;
            result = candidate;
        }
    }
    return result;
}
