#pragma once
// The body a zombie leaves: taken from a pool at the zombie's place, posed, flung outward and up,
// and given back to its pool 2 s of unscaled time later.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include <string>

class ZombieLevelData;

class DeadStandardZombie : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    static constexpr float kFlingSpeed = 5.0f;      // m/s, scales the per-body velocity change
    static constexpr float kReleaseDelay = 2.0f;    // seconds of unscaled time before going back

    // Takes the zombie's level scale, position and rotation.
    void Initialize(const ZombieLevelData& data, const Engine::Transform& zombie);
    // Plays "DeadStandardZombiePose", flings every rigid body outward and up, and schedules the
    // release.
    void Animate();

    void OnObjectSpawn() override { Activate(); }
    // Inactive, then back to the pool.
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

    // The pose clip last played; empty before any.
    const std::string& PlayedClip() const { return playedClip; }

private:
    std::string playedClip;
};
