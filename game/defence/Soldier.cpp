/*
 * Takes a soldier through its pooled life and through the fall and return of its ragdoll. Set
 * membership follows OnEnable and OnDisable, while the damage estimate and targeting follow
 * OnObjectSpawn and Release. Awake gathers the bodies that ActivateRagdoll sets free and Rewind
 * holds still again, so it has to run before either.
 */
#include "game/defence/Soldier.h"

#include "game/defence/SoldierSet.h"
#include "game/defence/TowerDPS.h"
#include "game/tweening/TolTween.h"

#include "engine/tween/TweenShortcuts.h"

void Soldier::Awake() {
    Shooter::Awake();
    if (Engine::Transform* ragdoll = ragdollTransform.Get()) {
        std::vector<Engine::Rigidbody*> found;
        ragdoll->GetGameObject().GetComponentsInChildren<Engine::Rigidbody>(found, true);
        for (Engine::Rigidbody* body : found) rigidbodies.emplace_back(body);
    }
}

void Soldier::OnEnable() {
    Log("OnEnable", false);
    if (soldierSet) soldierSet->Add(this);
}

void Soldier::OnDisable() {
    Log("OnDisable", false);
    if (soldierSet) soldierSet->Remove(this);
    Shooter::OnDisable();
}

void Soldier::SetPosition(glm::vec3 position) {
    Log("SetPosition", false);
    transform().SetPosition(position);
}

void Soldier::OnObjectSpawn() {
    Log("OnObjectSpawn", false);
    Activate();
    if (towerDPS) towerDPS->Register(*this);
    if (waveState && waveState->Value() == WaveController::WaveState::STARTED) StartTargeting();
}

void Soldier::Release() {
    Log("Release", false);
    if (Targeting()) StopTargeting();
    if (target) RemoveTarget();
    Deactivate();
    if (towerDPS) towerDPS->Unregister(*this);
    // Raised last, so listeners find the soldier already without a target, inactive and out of the
    // estimate.
    OnRelease.Raise();
}

void Soldier::Shoot() {
    if (Engine::Animator* own = animator.Get()) own->SetTrigger("Shoot");
    Shooter::Shoot();
}

void Soldier::Face(glm::vec3 point) {
    Engine::Transform& own = transform();
    glm::vec3 direction = point - own.Position();
    direction.y = 0.0f;
    const glm::quat wanted = Engine::Rotation::LookRotation(direction);
    // The share of the remaining turn made this frame: 0.02 s at multiplier 1 gives 0.06, so the
    // turn slows as it nears the target.
    const float step = GetRuntime().GetTime().DeltaTime() * 3.0f * ShootFrequencyMultiplier();
    own.SetRotation(Nlerp(own.Rotation(), wanted, step));
}

void Soldier::Die() {
    Log("Die", false);
    if (Targeting()) StopTargeting();
    if (target) RemoveTarget();
    ActivateRagdoll();
}

void Soldier::ActivateRagdoll() {
    Engine::Transform* ragdoll = ragdollTransform.Get();
    if (!ragdoll) return;
    // An animator left running would keep posing the bones against the physics.
    if (Engine::Animator* own = animator.Get()) own->SetEnabled(false);
    ragdoll->GetGameObject().SetActive(true);
    for (const auto& entry : rigidbodies) {
        if (Engine::Rigidbody* body = entry.Get()) {
            body->SetIsKinematic(false);
            // The centre is the zero point, not the soldier, so the direction of the push depends
            // on where each body is relative to that point.
            body->AddExplosionForce(5.0f, glm::vec3{0.0f}, 10.0f, 1.0f, Engine::ForceMode::Impulse);
        }
    }
}

void Soldier::Rewind() {
    Engine::Transform* ragdoll = ragdollTransform.Get();
    Engine::Transform* hips = hipsTransform.Get();
    if (!ragdoll) return;
    if (hips) {
        // The fall carries the hips away from the ragdoll's root. Detached, they stay where they
        // landed while the root moves to them; still attached, they would be shifted along with
        // it.
        hips->SetParent(nullptr);
        ragdoll->SetPosition(hips->Position());
        hips->SetParent(ragdoll);
    }
    // Physics must let go of the bodies before the animator and the tweens move them.
    SetRagdollKinematic(true);
    if (Engine::Animator* own = animator.Get()) {
        own->SetEnabled(true);
        own->SetTrigger("Rewind");
    }
    const float duration = rewindDuration ? rewindDuration->Value() : 0.0f;
    Tolvane::Tweening::TolTween::TolProjectileMotion(*ragdoll, transform().Position(), duration, kRewindGravity);
    Engine::TweenShortcuts::Rotate(*ragdoll, transform().Rotation(), duration);
}

void Soldier::SetRagdollKinematic(bool kinematic) {
    for (const auto& entry : rigidbodies)
        if (Engine::Rigidbody* body = entry.Get()) body->SetIsKinematic(kinematic);
}
