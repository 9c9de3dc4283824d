#pragma once
// A game tween that throws a transform along the exact parabola from where it is to a target
// under constant acceleration on the world up axis (+Y): the horizontal components move
// linearly, the height as y0 + v t + g t^2 / 2, with the launch speed chosen so the path ends at
// the target height at t = duration. The last frame puts the transform exactly on the target.
// Time follows TolCore's time step rule. If the transform is destroyed the throw is dropped.

#include "game/tweening/TolCore.h"

#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Tolvane::Tweening {

class TolProjectileMotion final : public TolCore {
public:
    // A new, registered throw of `transform` to `target` (world) in `duration` seconds with
    // `gravity` (units per second squared along +Y; negative pulls down).
    static std::shared_ptr<TolProjectileMotion> Create(Engine::Transform& transform, glm::vec3 target, float duration,
                                                       float gravity, bool ignoreTimeScale);

    void Proceed() override;

    glm::vec3 Velocity() const { return velocity; }
    glm::vec3 StaticStart() const { return staticStart; }
    glm::vec3 Target() const { return target; }
    float Gravity() const { return gravity; }

    // Initial velocity (units per second) that reaches `target` from `start` after `duration`
    // seconds with `gravity`. Not finite when `duration` is 0; the motion then completes on its
    // first frame without using it.
    static glm::vec3 LaunchVelocity(glm::vec3 start, glm::vec3 target, float duration, float gravity);
    // Position `time` seconds after launch.
    static glm::vec3 PositionAt(glm::vec3 start, glm::vec3 velocity, float gravity, float time);

protected:
    void FinishJob() override;

private:
    TolProjectileMotion(Engine::Transform& transform, glm::vec3 target, float duration, float gravity,
                        bool ignoreTimeScale);

    float gravity;
    Engine::Ref<Engine::Transform> transform;
    glm::vec3 staticStart{0.0f};
    glm::vec3 target;
    glm::vec3 velocity{0.0f};
};

}  // namespace Tolvane::Tweening
