/*
 * Computes each position afresh from the launch data instead of adding small steps, so rounding
 * errors do not build up and a long frame still lands on the same curve. Create fixes the start
 * and velocity once, Proceed evaluates the path while time remains, and FinishJob places the exact
 * landing.
 */
#include "game/tweening/TolProjectileMotion.h"

namespace Tolvane::Tweening {

TolProjectileMotion::TolProjectileMotion(Engine::Transform& transform, glm::vec3 target, float duration, float gravity,
                                         bool ignoreTimeScale)
    : TolCore(transform.GetRuntime(), duration, ignoreTimeScale), gravity(gravity), transform(transform),
      target(target) {}

std::shared_ptr<TolProjectileMotion> TolProjectileMotion::Create(Engine::Transform& transform, glm::vec3 target,
                                                                 float duration, float gravity, bool ignoreTimeScale) {
    std::shared_ptr<TolProjectileMotion> motion{
        new TolProjectileMotion(transform, target, duration, gravity, ignoreTimeScale)};
    motion->TieTo(transform);
    Register(motion);
    motion->staticStart = transform.Position();
    motion->velocity = LaunchVelocity(motion->staticStart, target, duration, gravity);
    return motion;
}

void TolProjectileMotion::Proceed() {
    // This has to come first, because the move further down uses the transform without testing it.
    if (TargetGone()) {
        Drop();
        return;
    }
    AddDeltaTime();
    if (duration > progressTime) {
        transform->SetPosition(PositionAt(staticStart, velocity, gravity, progressTime));
    } else {
        Kill(true);
    }
}

void TolProjectileMotion::FinishJob() {
    if (Engine::Transform* moved = transform.Get()) moved->SetPosition(target);
}

glm::vec3 TolProjectileMotion::LaunchVelocity(glm::vec3 start, glm::vec3 target, float duration, float gravity) {
    // For a 2 second throw to equal height with gravity -10, the upward speed is (0 + 20) / 2 =
    // 10; PositionAt then gives 5 above the start after 1 second and 0 after 2.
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
