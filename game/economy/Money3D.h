#pragma once
// A coin on the ground of the battlefield. Dropped by the money burster with a jump and a spin, it
// lies there 2 seconds of game time, then turns into a flying coin at its place on the screen,
// which carries its credit (OnFinish) to the money counter. The burst limit can finish it early:
// the credit is then paid at once.
//
// Pooled: OnObjectSpawn starts it, Release gives it back (without paying). OnFinish is replaced by
// the burster every time the coin is handed out.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

#include <functional>

class Money3DRuntimeSet;
namespace Tolvane::Core {
class ObjectPool;
}

class Money3D : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    // Designer values, set by the template.
    Money3DRuntimeSet* runtimeSet = nullptr;             // the ground coins alive
    Tolvane::Core::ObjectPool* money2DPool = nullptr;    // the flying coins it turns into
    // The credit of this coin's share; runs once, when the share arrives (or is finished early).
    std::function<void()> OnFinish;

    // Finds the rigid body on its object.
    void Awake() override;
    // Leaves the set of ground coins.
    void OnDisable() override;

    // Into the set, dynamic, active, thrown up, and waiting to fly.
    void OnObjectSpawn() override;
    // Kinematic, inactive, out of the set, back to the pool. Pays nothing.
    void Release() override;
    // Stops the wait, pays its share now, and goes back to the pool.
    void Finish();
    // Velocity change of (up + (a, 0, b)) x 7 with a, b in [-0.3, 0.3], and a spin of up to 1 rad/s
    // about each axis; the coin's mass plays no part.
    void ApplyStartForce();
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

    bool Waiting() const { return static_cast<bool>(waitOnFloorRoutine); }
    Engine::Rigidbody* Body() const { return rb.Get(); }

private:
    Engine::Routine WaitOnFloor();

    Engine::Ref<Engine::Rigidbody> rb;
    Engine::WaitForSeconds waitForSeconds{2.0f};
    Engine::RoutineHandle waitOnFloorRoutine;
};
