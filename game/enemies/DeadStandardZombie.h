#pragma once
// The body a zombie leaves: taken from a pool at the zombie's place, posed, flung outward and up,
// and given back to its pool 2 s of unscaled time later.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include <vector>

namespace Engine {
class Animation;
class Rigidbody;
}
class ZombieLevelData;

class DeadStandardZombie : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    static constexpr float kFlingSpeed = 5.0f;      // m/s, scales the per-body velocity change
    static constexpr float kReleaseDelay = 2.0f;    // seconds of unscaled time before going back

    // Designer value: the clip player holding "DeadStandardZombiePose".
    Engine::Animation* animation = nullptr;

    // Gathers the rigid bodies of the body's parts (inactive ones too).
    void Awake() override;
    // Takes the zombie's level scale, position and rotation.
    void Initialize(const ZombieLevelData& data, const Engine::Transform& zombie);
    // Plays "DeadStandardZombiePose", flings every rigid body outward and up (a velocity change
    // of 5 x (outward x [0.2, 0.8] + up x [0.5, 1]), drawn per body, mass ignored), and schedules
    // the release.
    void Animate();

    void OnObjectSpawn() override { Activate(); }
    // Inactive, then back to the pool.
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

    const std::vector<Engine::Ref<Engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }

private:
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies;
};
