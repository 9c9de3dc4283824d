#include "game/enemies/DeadStandardZombie.h"

#include "game/enemies/ZombieLevelData.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

void DeadStandardZombie::Initialize(const ZombieLevelData& data, const Engine::Transform& zombie) {
    Log("Initialize", false);
    transform().SetLocalScale(glm::vec3(data.Scale));
    transform().SetPositionAndRotation(zombie.Position(), zombie.Rotation());
}

void DeadStandardZombie::Animate() {
    Log("Animate", false);
    playedClip = "DeadStandardZombiePose";
    // Tied to the body: a body destroyed with its scene is simply dropped.
    Engine::TweenSystem::Of(GetRuntime())
        .DelayedCall(kReleaseDelay, [this] { Release(); }, true)
        .SetTarget(*this);
}

void DeadStandardZombie::Release() {
    Log("Release", false);
    Deactivate();
    OnRelease.Raise();
}
