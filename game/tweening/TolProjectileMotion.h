#pragma once
// A throw along the exact parabola from a start to a target under constant acceleration on the
// world up axis (+Y): horizontal components move linearly, the height as y0 + v t + g t^2 / 2,
// with the launch speed chosen so the path ends at the target height at t = duration.

#include <glm/vec3.hpp>

namespace Tolvane::Tweening {

class TolProjectileMotion {
public:
    // Initial velocity (units per second) that reaches `target` from `start` after `duration`
    // seconds with `gravity` (units per second squared, negative pulls down). Not finite when
    // `duration` is 0; the motion then completes on its first frame without using it.
    static glm::vec3 LaunchVelocity(glm::vec3 start, glm::vec3 target, float duration, float gravity);

    // Position `time` seconds after launch.
    static glm::vec3 PositionAt(glm::vec3 start, glm::vec3 velocity, float gravity, float time);
};

}  // namespace Tolvane::Tweening
