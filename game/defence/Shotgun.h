#pragma once
// A gun that fires a spread of shotSize pellets at once, each aimed at a random point on a circle
// of radius 0.5 around the target's shot point (in the plane facing the muzzle). Every pellet
// carries the full Damage, so one zombie can take up to shotSize x Damage from a shot.

#include "game/defence/Gun.h"

#include "engine/core/Random.h"

class Shotgun final : public Gun {
public:
    static constexpr float kSpreadRadius = 0.5f;

    void Shoot(Damageable& target) override;

    // A random point on the circle of `radius` around `centre` in the plane whose normal is
    // `normal` (non-zero).
    static glm::vec3 RandomPointOnPlane(Engine::Random& random, glm::vec3 centre, glm::vec3 normal, float radius);

    int32_t shotSize = 7;
};
