#include "game/defence/Shotgun.h"

#include "game/defence/Bullet.h"
#include "game/defence/Damageable.h"

#include <glm/geometric.hpp>

namespace {

// Lengths this small normalise to zero, as the engine's vectors do.
glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3{0.0f};
}

}  // namespace

void Shotgun::Shoot(Damageable& target) {
    Engine::Random& random = GetRuntime().GetRandom();
    for (int32_t pellet = 0; pellet < shotSize; ++pellet) {
        Engine::Transform* point = target.ShotPoint();
        const glm::vec3 p = point ? point->Position() : target.GetTransform().Position();
        const glm::vec3 m = Muzzle().Position();
        const glm::vec3 q = RandomPointOnPlane(random, p, m - p, kSpreadRadius);
        if (Bullet* bullet = TakeBullet(m, q - m)) bullet->Shoot(q - m, Damage());
    }
    ++shotCount;
    ShowMuzzleFire();
    PlayShootSound();
}

glm::vec3 Shotgun::RandomPointOnPlane(Engine::Random& random, glm::vec3 centre, glm::vec3 normal, float radius) {
    // A muzzle on the target leaves no plane to pick from, and a tiny normal would keep every
    // cross product below the threshold for ever; the unit normal gives the same directions.
    const glm::vec3 unitNormal = NormalizedOrZero(normal);
    if (glm::dot(unitNormal, unitNormal) <= 0.0f) return centre;
    glm::vec3 v;
    do {
        v = glm::cross(random.InsideUnitSphere(), unitNormal);
    } while (glm::dot(v, v) < 1e-10f);
    return centre + NormalizedOrZero(v) * radius;
}
