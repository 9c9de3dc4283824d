#pragma once
// The commander's firebomb, from a pool. It is handed out in the commander's hand, flies with its
// trail, and where it lands it breaks (crack sound), shows a fire effect and burns: every
// hitPeriod seconds, for `duration` seconds, each collider on damageableLayerMask within `radius`
// (at most 30) has its Damageable hit by damagePerSecond; then it goes back to its pool. With the
// defaults that is 12 ticks, at 0, 0.5 ... 5.5 s after landing, and the release at 6 s.
//
// damagePerSecond = ceil(damageIncreaseRate ^ molotov-damage level x baseDamagePerSecond), read
// at every tick; it is dealt once per tick, so twice a second with the default period.
//
// When the level ends (OnLevelFinished) a molotov goes back at once, and one still in the air
// never lands. A molotov that is already in its pool is not given back a second time.

#include "game/core/pool/IPooledObject.h"
#include "game/core/pool/ObjectPool.h"
#include "game/defence/Throwable.h"
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

#include "engine/core/Routine.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Tolvane::Core {
class SoundEntity;
class SoundManager;
class SoundWorker;
}  // namespace Tolvane::Core

class Molotov final : public Throwable, public Tolvane::Core::IPooledObject {
public:
    static constexpr int kMaxColliders = 30;

    // Prepares the wait between ticks.
    void Awake() override;

    // Pool contract: shows the bottle, activates, starts the trail.
    void OnObjectSpawn() override;
    // Stops the fire sound and the trail, ends a flight, deactivates (ending the burn) and goes
    // back to the pool; nothing when it is in the pool already.
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

    // The landing: hides the bottle, shows the fire effect at the landing point + offset and
    // burns. Nothing once the level has finished.
    void OnReached() override;
    // Puts the fire out without going back to the pool. Designer-wired.
    void StopBurning();
    // Designer-wired to the end of the level: back to the pool at once.
    void OnLevelFinished();

    // ceil(damageIncreaseRate ^ level x baseDamagePerSecond): the damage of one tick.
    int32_t DamagePerSecond() const;
    bool Burning() const { return IsRunning(burnRoutine); }
    // Damage ticks of the current (or last) fire.
    int32_t Ticks() const { return ticks; }
    bool LevelFinished() const { return levelFinished; }

    // Designer values, set by content.
    const PreparationUpgradeEntity* damageUpgrade = nullptr;  // molotov damage; none counts as level 0
    float duration = 6.0f;                 // seconds the fire burns
    float hitPeriod = 0.5f;                // seconds between ticks, > 0
    float radius = 2.5f;                   // of the fire area, world units
    int32_t baseDamagePerSecond = 5;       // per tick at level 0
    float damageIncreaseRate = 2.14f;      // factor per level
    Engine::LayerMask damageableLayerMask = 0;
    Engine::Ref<Engine::GameObject> meshObject;        // the bottle
    Tolvane::Core::ObjectPool* effectPool = nullptr;   // fire effect; optional
    Engine::Ref<Engine::ParticleEffect> trailEffect;   // optional
    const Tolvane::Core::SoundEntity* crackSound = nullptr;
    const Tolvane::Core::SoundEntity* burningSound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;  // none: silent
    glm::vec3 offset{0.0f, 1.0f, 0.0f};                 // from the landing point to the fire effect

private:
    void StartBurning();
    Engine::Routine BurnRoutine(float remaining);
    void Tick();
    void StopBurningSound();

    Engine::WaitForSeconds waitForHitPeriod{0.5f};
    Engine::RoutineHandle burnRoutine;
    Engine::Ref<Tolvane::Core::SoundWorker> burningSoundWorker;
    int32_t ticks = 0;
    bool levelFinished = false;
    bool spawned = false;  // out of the pool
};
