/*
 * Throws a coin up, lets it lie, then passes its credit to a flying coin or pays it directly. The
 * wait started by OnObjectSpawn is the usual way out; an early Finish stops that wait first, so
 * the share is not paid by both. Either way ends in Release, which raises OnRelease last, once the
 * coin is inactive and out of the set.
 */
#include "game/economy/Money3D.h"

#include "game/core/pool/ObjectPool.h"
#include "game/economy/Money2D.h"
#include "game/economy/Money3DRuntimeSet.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

void Money3D::Awake() { rb = GetComponent<Engine::Rigidbody>(); }

void Money3D::OnDisable() {
    if (runtimeSet) runtimeSet->Remove(this);
}

void Money3D::OnObjectSpawn() {
    if (runtimeSet) runtimeSet->Add(this);
    // Release leaves the body kinematic, and a kinematic body ignores forces, so this has to come
    // before ApplyStartForce.
    if (rb) rb->SetIsKinematic(false);
    Activate();
    ApplyStartForce();
    waitOnFloorRoutine = StartRoutine(WaitOnFloor());
}

void Money3D::ApplyStartForce() {
    if (!rb) return;
    Engine::Random& random = GetRuntime().GetRandom();
    const float a = random.Range(-0.3f, 0.3f);
    const float b = random.Range(-0.3f, 0.3f);
    // The upward speed is always 7, while the sideways speed reaches at most 0.3 x 7 = 2.1 on each
    // axis.
    rb->AddForce((glm::vec3{0.0f, 1.0f, 0.0f} + glm::vec3{a, 0.0f, b}) * 7.0f, Engine::ForceMode::VelocityChange);
    const float c = random.Range(-1.0f, 1.0f);
    const float d = random.Range(-1.0f, 1.0f);
    const float e = random.Range(-1.0f, 1.0f);
    rb->AddTorque({c, d, e}, Engine::ForceMode::VelocityChange);
}

Engine::Routine Money3D::WaitOnFloor() {
    co_await waitForSeconds;
    // Cleared first, because the Finish below would otherwise stop the very routine it is called
    // from.
    waitOnFloorRoutine = {};
    Engine::Runtime& runtime = GetRuntime();
    const Engine::Camera* camera = Engine::Camera::Main(runtime);
    Money2D* flying = money2DPool && camera ? money2DPool->Get<Money2D>(transform().Position(), glm::quat{1, 0, 0, 0})
                                            : nullptr;
    if (!flying) {
        // Without a flying coin the share would be lost: pay it here instead.
        Engine::Log::Warning(*this, "No flying coin; the share is credited at once");
        Finish();
        co_return;
    }
    flying->DirectGoToUI(camera->WorldToScreenPoint(transform().Position()), OnFinish);
    // The flying coin now carries the credit, so this is Release and not Finish, which would pay
    // the share a second time.
    Release();
}

void Money3D::Finish() {
    if (waitOnFloorRoutine) StopRoutine(waitOnFloorRoutine);
    waitOnFloorRoutine = {};
    // A copy: the credit may hand this coin out again, which replaces OnFinish.
    if (const std::function<void()> credit = OnFinish) credit();
    Release();
}

void Money3D::Release() {
    if (rb) rb->SetIsKinematic(true);
    Deactivate();
    if (runtimeSet) runtimeSet->Remove(this);
    OnRelease.Raise();
}
