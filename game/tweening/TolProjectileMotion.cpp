#include "game/tweening/TolProjectileMotion.h"

namespace Tolvane::Tweening {

glm::vec3 TolProjectileMotion::LaunchVelocity(glm::vec3 start, glm::vec3 target, float duration, float gravity) {
    return {(target.x - start.x) / duration,
            ((target.y - start.y) - 0.5f * gravity * duration * duration) / duration,
            (target.z - start.z) / duration};
}

glm::vec3 TolProjectileMotion::PositionAt(glm::vec3 start, glm::vec3 velocity, float gravity, float time) {
    return {start.x + velocity.x * time,
            start.y + velocity.y * time + 0.5f * gravity * time * time,
            start.z + velocity.z * time};
}

}  // namespace Tolvane::Tweening
