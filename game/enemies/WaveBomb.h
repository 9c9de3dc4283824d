#pragma once
// Kills every zombie inside a sphere that grows from the bomb: 1.5 s after Explode the sphere
// starts at 1 m and grows by 26 m per second of physics time until it reaches `range` (100 m in
// about 3.8 s). Its kills count as wave deaths. Explode is bound to a level control.

#include "game/core/TolvaneBehaviour.h"

#include <array>
#include <cstdint>

namespace Engine {
class Collider;
}
namespace Tolvane::Core {
class ObjectPool;
}

class WaveBomb : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr float kFuseSeconds = 1.5f;   // game time from Explode to the first kills
    static constexpr float kGrowthPerSecond = 26.0f;  // m of radius per second of physics time
    static constexpr int kMaxCollidersPerStep = 256;  // colliders found per physics step; more wait a step

    // --- designer values ---------------------------------------------------------------------------
    float range = 100.0f;      // m, the sphere stops growing there
    bool explode = false;      // the sphere is killing
    float currentRange = 1.0f;  // m, radius now
    uint32_t zombieLayerMask = 0;
    Tolvane::Core::ObjectPool* megaExplosionYellow = nullptr;  // explosion effect

    // Shows the explosion and starts the sphere after the fuse.
    void Explode();
    // While exploding: kills what is inside, then grows (or stops at `range`).
    void FixedUpdate() override;

private:
    std::array<Engine::Collider*, kMaxCollidersPerStep> inRange{};
};
