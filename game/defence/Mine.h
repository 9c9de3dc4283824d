#pragma once
// A mine placed on the battlefield by the designers and switched on by a count upgrade. It arms
// itself with a trigger sphere (radius `radius`) on a kinematic body; the first collider that
// enters detonates it: detonated look, fuse sound, trigger off, and detonationDelay seconds of
// unscaled time later (so also while the game is paused) it explodes. The explosion affects each
// collider on damageableLayerMask within areaOfEffectRadius (at most maxCollider, counted in n)
// through OnExplosion(zombie, n), then plays its sound and effect. A spent mine keeps its
// detonated look until Renew arms it again.
//
// States: inactive (not bought) -> armed -> detonated (fuse) -> spent -> armed after Renew.
// Every collider on damageableLayerMask is expected to carry a Zombie; others are skipped.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/ObjectPool.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace Tolvane::Core {
class SoundEntity;
class SoundManager;
class SoundWorker;
}  // namespace Tolvane::Core
class Zombie;

class Mine : public Tolvane::Core::TolvaneBehaviour {
public:
    // Adds the kinematic body and the trigger sphere; armed look.
    void Awake() override;
    // Anything entering the armed sphere detonates the mine.
    void OnTriggerEnter(Engine::Collider& other) override;

    // Fuse sound, detonated look, trigger off, explosion after detonationDelay unscaled seconds.
    virtual void Detonate();
    // Affects every zombie in the blast, then the sound and the effect.
    void Explode();
    // Stops the fuse sound, if one plays.
    void CancelDetonationSound();
    // Armed again: armed look, trigger on. Designer-wired.
    virtual void Renew();

    // What the blast does to one zombie among `numberOfAffectedZombies`.
    virtual void OnExplosion(Zombie& zombie, int32_t numberOfAffectedZombies) = 0;

    bool Armed() const;
    // Between detonation and explosion.
    bool Fusing() const { return explosion.IsActive(); }
    Engine::SphereCollider* Trigger() const { return sphereCollider.Get(); }

    // Designer values, set by content before the mine wakes.
    float detonationDelay = 2.0f;                 // seconds of unscaled time
    float radius = 1.0f;                          // of the trigger sphere
    Tolvane::Core::ObjectPool* visualEffectPool = nullptr;  // explosion effect; optional
    float areaOfEffectRadius = 2.5f;              // of the blast
    Engine::LayerMask damageableLayerMask = 0;
    Engine::Ref<Engine::GameObject> meshObject;           // the armed look
    Engine::Ref<Engine::GameObject> detonatedMeshObject;  // the detonated look
    const Tolvane::Core::SoundEntity* sound = nullptr;            // explosion
    const Tolvane::Core::SoundEntity* detonationSound = nullptr;  // fuse
    Tolvane::Core::SoundManager* soundManager = nullptr;          // none: silent
    int32_t maxCollider = 30;                     // colliders one explosion affects at most

    static constexpr int32_t kColliderCapacity = 64;  // maxCollider is held to this

private:
    void ShowArmed(bool armed);

    Engine::Ref<Tolvane::Core::SoundWorker> detonationSoundWorker;
    Engine::Ref<Engine::SphereCollider> sphereCollider;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Tween explosion;
};
