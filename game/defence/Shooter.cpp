/*
 * Drives a shooter through two routines that hand over to each other. TargetingRoutine calls
 * FindTarget until a zombie is in range; FindTarget then stops the search, sets the target and
 * starts ShootRoutine, which waits for ReadyToShoot and fires. The target's OnDied leads back
 * through OnTargetDied to a new search. Since either routine can be ended from inside its own
 * call, the run numbers decide whether it may go on, and the handles serve only to stop it from
 * outside.
 */
#include "game/defence/Shooter.h"

#include "game/defence/Damageable.h"
#include "game/defence/Gun.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieSet.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Identifies the shooter's handler on its target's OnDied.
constexpr int kTargetDiedKey = 0;
constexpr float kFaceLimitDegrees = 10.0f;

}  // namespace

void Shooter::Awake() {
    gun = GetGameObject().GetComponentInChildren<Gun>(true);
    // The damage uses the cooldown of this moment: with the defaults, 10 x 0.5 / 1 = 5 at level 0,
    // while at the full fire-rate level the cooldown is 0.125 s and 1.25 is rounded up to 2.
    if (Gun* own = gun.Get())
        own->BaseDamage = CeilToDamage(dps * Cooldown() / static_cast<float>(dpsDivider));
    waitUntilReadyToShoot = Engine::WaitUntil{[this] { return ReadyToShoot(); }};
}

void Shooter::Update() { FaceTarget(); }

void Shooter::OnDisable() {
    targeting = false;
    shooting = false;
    // Both numbers move on so that a start still in progress does not store the handle of a
    // routine that deactivation has ended.
    ++targetingRun;
    ++shootRun;
    targetingRoutine = {};
    shootRoutine = {};
}

// --- targeting ------------------------------------------------------------------------------------

void Shooter::StartTargeting() {
    Log("StartTargeting", false);
    if (targeting) {
        Engine::Log::Error(*this, "Already targeting!");
        return;
    }
    // Set before the routine starts, because its first FindTarget may call StopTargeting, which
    // refuses to work unless this is true.
    targeting = true;
    const uint64_t run = ++targetingRun;
    const Engine::RoutineHandle handle = StartRoutine(TargetingRoutine(run));
    // If this is run 5 and the first search locks on, StopTargeting has already raised
    // targetingRun to 6, and the handle of the finished run is not kept.
    if (run == targetingRun) targetingRoutine = handle;
}

void Shooter::StopTargeting() {
    Log("StopTargeting", false);
    if (!targeting) {
        Engine::Log::Error(*this, "Was not targeting!");
        return;
    }
    targeting = false;
    // Raised before StopRoutine, so a routine that is stopping itself sees on return that its run
    // is over.
    ++targetingRun;
    StopRoutine(targetingRoutine);
}

void Shooter::OnWaveCleared() {
    Log("OnWaveCleared", false);
    if (targeting) StopTargeting();
}

Engine::Routine Shooter::TargetingRoutine(uint64_t run) {
    const float period = GetRuntime().GetRandom().Range(1.5f, 2.0f);
    for (;;) {
        FindTarget();
        // A lock-on inside FindTarget ends this run; carrying on would search again later and log
        // "Already has a target!".
        if (run != targetingRun) co_return;
        co_await Engine::WaitForSeconds{period};
    }
}

Zombie* Shooter::FindNearestZombieInRange() {
    Log("FindNearestZombieInRange", false);
    return FindNearestZombie(range);
}

Zombie* Shooter::FindNearestZombie(float searchRange) {
    Log("FindNearestZombie", false);
    if (!targetableZombieSet) return nullptr;
    return NearestWithin(targetableZombieSet->Items, transform().Position(), searchRange);
}

void Shooter::FindTarget() {
    Log("FindTarget", false);
    if (target) {
        Engine::Log::Error(*this, "Already has a target!");
        return;
    }
    Zombie* nearest = FindNearestZombieInRange();
    if (!nearest) return;
    // The search has to end before the shooting starts: a kill by the very first shot leads to
    // StartTargeting, which would be refused while `targeting` is still set. Called outside a
    // targeting run, this logs "Was not targeting!" and the lock-on still goes ahead.
    StopTargeting();
    Damageable& zombie = *nearest;
    SetTarget(zombie);
    StartShooting();
}

void Shooter::SetTarget(Damageable& newTarget) {
    SetTarget(newTarget, [this] { OnTargetDied(); });
}

void Shooter::SetTarget(Damageable& newTarget, std::function<void()> onDied) {
    Log("SetTarget", false);
    if (target) {
        Engine::Log::Error(*this, "Already has a target!");
        return;
    }
    target = newTarget;
    onTargetDied = std::move(onDied);
    // Through a copy: the handler may replace onTargetDied while it runs.
    newTarget.OnDied.Add(*this, kTargetDiedKey, [this] {
        const std::function<void()> handler = onTargetDied;
        if (handler) handler();
    });
}

void Shooter::RemoveTarget() {
    Log("RemoveTarget", false);
    Damageable* current = target.Get();
    if (!current) {
        Engine::Log::Error(*this, "There is no target!");
        return;
    }
    // Tested first because a target can be set without shooting, and StopShooting would then log
    // an error.
    if (shooting) StopShooting();
    // Raised here as well, since StopShooting may have been skipped or overridden; a ShootRoutine
    // still waiting then ends at its next check.
    ++shootRun;
    current->OnDied.Remove(*this, kTargetDiedKey);
    target = nullptr;
}

void Shooter::OnTargetDied() {
    Log("OnTargetDied", false);
    // Must come first: StartTargeting searches at once, and FindTarget refuses to search while a
    // target is set.
    RemoveTarget();
    if (waveState && waveState->Value() == WaveController::WaveState::STARTED) StartTargeting();
}

// --- firing ---------------------------------------------------------------------------------------

void Shooter::FaceTarget() {
    Damageable* current = target.Get();
    if (!current) return;
    Engine::Transform* point = current->ShotPoint();
    Face(point ? point->Position() : current->GetTransform().Position());
}

bool Shooter::FacedTarget() const {
    Damageable* current = target.Get();
    if (!current) return false;
    const Engine::Transform& own = GetTransform();
    return FacesWithin(own.Forward(), current->GetTransform().Position() - own.Position(), kFaceLimitDegrees);
}

void Shooter::StartShooting() {
    Log("StartShooting", false);
    if (!target) {
        Engine::Log::Error(*this, "Does not have a target!");
        return;
    }
    // The flag and the run number are set before the routine starts, because the first shot can be
    // fired inside StartRoutine and may already end the shooting.
    shooting = true;
    const uint64_t run = ++shootRun;
    const Engine::RoutineHandle handle = StartRoutine(ShootRoutine(run));
    if (run == shootRun) shootRoutine = handle;
}

void Shooter::StopShooting() {
    Log("StopShooting", false);
    if (!shooting) {
        Engine::Log::Error(*this, "Was not shooting!");
        return;
    }
    shooting = false;
    ++shootRun;
    StopRoutine(shootRoutine);
}

Engine::Routine Shooter::ShootRoutine(uint64_t run) {
    for (;;) {
        if (!target) {
            Engine::Log::Error(*this, "There is no target!");
            co_return;
        }
        co_await waitUntilReadyToShoot;
        // The target may have been removed, or replaced by another, during the wait.
        if (run != shootRun) co_return;
        Shoot();
        // The shot itself may have killed the target. Without this check the loop would log "There
        // is no target!" or, if a new target is already locked, run beside that target's own
        // routine.
        if (run != shootRun) co_return;
    }
}

void Shooter::Shoot() {
    Log("Shoot", false);
    Damageable* current = target.Get();
    if (!current) {
        Engine::Log::Error(*this, "There is no target!");
        return;
    }
    if (Gun* own = gun.Get()) own->Shoot(*current);
    // The cooldown starts even when there is no gun to fire.
    lastShootTime = GetRuntime().GetTime().TimeSinceStart();
}

// --- state ----------------------------------------------------------------------------------------

float Shooter::Cooldown() const {
    // Stays 0 without an upgrade or with a limit of 0 or less, which also avoids dividing by zero.
    float ratio = 0.0f;
    if (fireRateUpgrade && fireRateUpgrade->Limit() > 0)
        ratio = static_cast<float>(fireRateUpgrade->Level()) / static_cast<float>(fireRateUpgrade->Limit());
    const float boost = boostMultiplier ? boostMultiplier->Value() : 1.0f;
    // At level 5 of 10 the ratio is 0.5, so the default 0.5 s becomes 0.5 / 2.5 = 0.2 s, and a
    // speed-up of 2 halves that to 0.1 s. Both multipliers are divisors and must not be 0.
    return shootPeriod / (1.0f + 3.0f * ratio) / ShootFrequencyMultiplier() / boost;
}

bool Shooter::InCooldown() const {
    // The cooldown is worked out anew at each check, so a faster rate also shortens a wait already
    // running. lastShootTime starts at the lowest float, which leaves the first shot free of
    // cooldown.
    return GetRuntime().GetTime().TimeSinceStart() < lastShootTime + static_cast<double>(Cooldown());
}

bool Shooter::ReadyToShoot() const { return !InCooldown() && FacedTarget(); }

float Shooter::ShootFrequencyMultiplier() const {
    return shootFrequencyMultiplier ? shootFrequencyMultiplier->Value() : 1.0f;
}

int32_t Shooter::CeilToDamage(float value) {
    const float rounded = std::ceil(value);
    if (std::isnan(rounded)) return 0;
    // Both bounds are tested before the cast, which is undefined for a float outside the int32_t
    // range. Negative values within it pass through unchanged.
    if (rounded <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

bool Shooter::FacesWithin(glm::vec3 forward, glm::vec3 toTarget, float limitDegrees) {
    const glm::vec3 a{forward.x, 0.0f, forward.z};
    const glm::vec3 b{toTarget.x, 0.0f, toTarget.z};
    const float lengths = glm::length(a) * glm::length(b);
    // A target straight above or below has no horizontal direction; it counts as faced, and the
    // division by zero is avoided.
    if (lengths < 1e-15f) return true;
    // Rounding can push the quotient just above 1, where acos gives NaN; the comparison would then
    // fail for a shooter that faces its target exactly.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) <= limitDegrees;
}

glm::quat Shooter::Nlerp(glm::quat from, glm::quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; a negative dot product means the other
    // sign is nearer, so flipping it takes the shorter turn.
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat mixed{from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                          from.z + (to.z - from.z) * t};
    // Mixing the components shortens the quaternion: halfway between two rotations 90 degrees
    // apart its length is about 0.92, so it is brought back to 1.
    return glm::normalize(mixed);
}
