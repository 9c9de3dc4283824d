/*
 * Runs the mine's cycle from contact to blast. OnTriggerEnter lets a contact through while the
 * mine is armed, Detonate starts the fuse, and a delayed call leads to Explode, which hands the
 * zombies it finds to the subclass's OnExplosion. The trigger sphere's enabled flag is itself the
 * armed state: Detonate clears it, Renew sets it and Armed reads it. ShowArmed switches only the
 * look, so it has to be called along with the flag.
 */
#include "game/defence/Mine.h"

#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundWorker.h"
#include "game/enemies/Zombie.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <array>

void Mine::Awake() {
    Engine::Rigidbody& body = GetGameObject().AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    rigidbody = body;
    Engine::SphereCollider& sphere = GetGameObject().AddComponent<Engine::SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(radius);
    sphereCollider = sphere;
    ShowArmed(true);
}

void Mine::OnTriggerEnter(Engine::Collider&) {
    // Trigger reports reach every component, enabled or not, and may still be queued for a
    // contact that began in the step in which the mine went off.
    if (!Armed() || !IsActiveAndEnabled()) return;
    Detonate();
}

void Mine::Detonate() {
    Log("Detonate", false);
    if (soundManager) {
        Tolvane::Core::SoundWorker* worker =
            soundManager->PlaySound(detonationSound, transform().Position(), false, false);
        detonationSoundWorker = worker ? Engine::Ref<Tolvane::Core::SoundWorker>{*worker} : Engine::Ref<Tolvane::Core::SoundWorker>{};
    }
    // Look and trigger change now rather than at the explosion, so further contacts during the
    // fuse fail the Armed() test and start no second countdown.
    ShowArmed(false);
    if (Engine::SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(false);
    // Tied to the mine: a mine destroyed with its scene does not explode afterwards.
    explosion = Engine::TweenSystem::Of(GetRuntime())
                    .DelayedCall(detonationDelay, [this] { Explode(); }, true)
                    .SetTarget(*this);
}

void Mine::Explode() {
    Log("Explode", false);
    CancelDetonationSound();
    std::array<Engine::Collider*, kColliderCapacity> found{};
    // Keeps the span inside the fixed array: a maxCollider of 100 becomes 64, and a negative one
    // becomes 0, so that nothing is affected.
    const size_t keep = static_cast<size_t>(std::clamp(maxCollider, 0, kColliderCapacity));
    const int count = Engine::PhysicsSystem::Of(GetRuntime())
                          .OverlapSphere(transform().Position(), areaOfEffectRadius, damageableLayerMask,
                                         std::span<Engine::Collider*>{found.data(), keep});
    // Each collider counts, so a zombie with two colliders in the blast is affected twice.
    for (int i = 0; i < count; ++i) {
        Engine::Collider* collider = found[static_cast<size_t>(i)];
        if (!collider) continue;
        // The count passed on is that of colliders found, including those skipped for lack of a
        // Zombie. With four colliders, one of them without a Zombie, OnExplosion runs three times
        // and is told 4 each time.
        if (Zombie* zombie = collider->GetGameObject().GetComponent<Zombie>()) OnExplosion(*zombie, count);
    }
    if (soundManager) soundManager->PlaySound(sound, false);
    if (visualEffectPool) visualEffectPool->Spawn(transform().Position(), glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
}

void Mine::CancelDetonationSound() {
    if (Tolvane::Core::SoundWorker* worker = detonationSoundWorker.Get()) worker->Stop();
    detonationSoundWorker = {};
}

void Mine::Renew() {
    Log("Renew", false);
    ShowArmed(true);
    if (Engine::SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(true);
}

bool Mine::Armed() const {
    const Engine::SphereCollider* sphere = sphereCollider.Get();
    // Before Awake has added the sphere there is nothing to trigger, so the mine counts as not
    // armed.
    return sphere && sphere->Enabled();
}

void Mine::ShowArmed(bool armed) {
    if (Engine::GameObject* mesh = meshObject.Get()) mesh->SetActive(armed);
    if (Engine::GameObject* spent = detonatedMeshObject.Get()) spent->SetActive(!armed);
}
