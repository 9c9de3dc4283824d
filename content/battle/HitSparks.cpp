#include "content/battle/HitSparks.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <glm/gtc/quaternion.hpp>

namespace Content {

void HitSparks::OnEnable() { lastHealth = target ? target->Health() : 0; }

void HitSparks::LateUpdate() {
    Damageable* damageable = target.Get();
    if (!damageable) return;
    const int32_t health = damageable->Health();
    if (health < lastHealth && health > 0 && sparkPool) {
        const Engine::Transform* point = damageable->ShotPoint();
        glm::vec3 at = point ? point->Position() : damageable->GetTransform().Position();
        if (!camera)
            if (Engine::Camera* main = Engine::Camera::Main(GetRuntime())) camera = main->GetTransform();
        if (const Engine::Transform* eye = camera.Get()) {
            const glm::vec3 towards = eye->Position() - at;
            if (glm::length(towards) > towardsCamera) at += glm::normalize(towards) * towardsCamera;
        }
        sparkPool->Spawn(at, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    }
    lastHealth = health;
}

}  // namespace Content
