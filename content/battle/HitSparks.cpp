/*
 * Spawns one pooled spark per frame at most for a hurt target, moved from its shot point, or its
 * own position without one, towards the main camera.
 */
#include "content/battle/HitSparks.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <glm/gtc/quaternion.hpp>

namespace Content {

void HitSparks::Show() {
    Damageable* damageable = target.Get();
    if (!damageable || !sparkPool) return;
    const int64_t frame = GetRuntime().GetTime().FrameCount();
    if (frame == lastFrame) return;
    lastFrame = frame;
    const Engine::Transform* point = damageable->ShotPoint();
    glm::vec3 at = point ? point->Position() : damageable->GetTransform().Position();
    if (!camera)
        if (Engine::Camera* main = Engine::Camera::Main(GetRuntime())) camera = main->GetTransform();
    if (const Engine::Transform* eye = camera.Get()) {
        const glm::vec3 towards = eye->Position() - at;
        // Moves only when the camera is farther than the step, so the spark never passes it. At 10
        // m, a 0.5 step leaves 9.5.
        if (glm::length(towards) > towardsCamera) at += glm::normalize(towards) * towardsCamera;
    }
    sparkPool->Spawn(at, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
}

}  // namespace Content
