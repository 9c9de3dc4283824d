/*
 * Carries one molotov from hand-out to return. OnObjectSpawn resets the state, OnReached swaps the
 * bottle for a fire, and the burn routine ticks until it calls Release itself. The end of the
 * level takes the same way back, and `spawned` lets Release act once per hand-out.
 */
#include "game/defence/Molotov.h"

#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundWorker.h"
#include "game/defence/Damageable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

int32_t CeilToDamage(float value) {
    const float rounded = std::ceil(value);
    if (std::isnan(rounded) || rounded <= 0.0f) return 0;
    if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

}  // namespace

// The wait takes hitPeriod once, here, while BurnRoutine's countdown reads the field each time;
// the two must agree for the fire to last as planned.
void Molotov::Awake() { waitForHitPeriod = Engine::WaitForSeconds{hitPeriod}; }

void Molotov::OnObjectSpawn() {
    Log("OnObjectSpawn", false);
    levelFinished = false;
    spawned = true;
    if (Engine::GameObject* mesh = meshObject.Get()) mesh->SetActive(true);
    Activate();
    if (Engine::ParticleEffect* trail = trailEffect.Get()) trail->Play();
}

void Molotov::OnReached() {
    Log("OnReached", false);
    if (levelFinished) return;
    if (Engine::GameObject* mesh = meshObject.Get()) mesh->SetActive(false);
    if (effectPool) effectPool->Spawn(transform().Position() + offset, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    StartBurning();
}

void Molotov::StartBurning() {
    if (soundManager) {
        soundManager->PlaySoundOneShot(crackSound);
        Tolvane::Core::SoundWorker* worker = soundManager->PlaySound(burningSound, false);
        burningSoundWorker = worker ? Engine::Ref<Tolvane::Core::SoundWorker>{*worker} : Engine::Ref<Tolvane::Core::SoundWorker>{};
    }
    // Reset before the start, because a routine runs its first part inside StartRoutine and the
    // first tick already counts.
    ticks = 0;
    burnRoutine = StartRoutine(BurnRoutine(duration));
}

Engine::Routine Molotov::BurnRoutine(float remaining) {
    // A duration that is no multiple of hitPeriod is rounded up: 1.2 s at 0.5 s ticks at 1.2, 0.7
    // and 0.2 remaining, then releases after 1.5 s. A hitPeriod of 0 would never end the loop.
    for (float t = remaining;; t -= hitPeriod) {
        if (t <= 0.0f) {
            burnRoutine = {};
            Release();
            co_return;
        }
        Tick();
        co_await waitForHitPeriod;
    }
}

void Molotov::Tick() {
    ++ticks;
    std::array<Engine::Collider*, kMaxColliders> found{};
    const int count = Engine::PhysicsSystem::Of(GetRuntime())
                          .OverlapSphere(transform().Position(), radius, damageableLayerMask, found);
    const int32_t damage = DamagePerSecond();
    // A zombie with several colliders in the fire is hit once for each.
    for (int i = 0; i < count; ++i) {
        if (!found[static_cast<size_t>(i)]) continue;
        if (Damageable* target = found[static_cast<size_t>(i)]->GetGameObject().GetComponent<Damageable>()) {
            int32_t remainingDamage = 0;
            target->Hit(damage, remainingDamage, "molotov");
        }
    }
}

void Molotov::StopBurning() {
    Log("StopBurning", false);
    if (!IsRunning(burnRoutine)) return;
    StopBurningSound();
    // The routine no longer reaches its own Release, but `spawned` stays true, so OnLevelFinished
    // can still return the molotov.
    StopRoutine(burnRoutine);
}

void Molotov::OnLevelFinished() {
    Log("OnLevelFinished", false);
    levelFinished = true;
    Release();
}

void Molotov::Release() {
    Log("Release", false);
    // Given back twice, the pool would hand the same molotov out twice.
    if (!spawned) return;
    // Cleared before the steps below, so a call back into Release from one of them ends at the
    // guard above.
    spawned = false;
    StopBurningSound();
    if (Engine::ParticleEffect* trail = trailEffect.Get()) trail->Stop();
    CancelThrow();
    Deactivate();
    burnRoutine = {};
    // Raised last, so listeners find the molotov stopped and inactive, and no later step can
    // disturb a new hand-out.
    OnRelease.Raise();
}

void Molotov::StopBurningSound() {
    if (Tolvane::Core::SoundWorker* worker = burningSoundWorker.Get()) worker->Stop();
    burningSoundWorker = {};
}

int32_t Molotov::DamagePerSecond() const {
    const int32_t level = damageUpgrade ? damageUpgrade->Level() : 0;
    // With the defaults, level 1 gives 10.7, rounded up to 11, and level 2 gives 22.9, rounded up
    // to 23.
    return CeilToDamage(std::pow(damageIncreaseRate, static_cast<float>(level)) *
                        static_cast<float>(baseDamagePerSecond));
}
