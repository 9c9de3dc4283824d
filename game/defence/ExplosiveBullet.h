#pragma once
// A bullet that explodes at the first damageable it reaches, or at the ground, and splits its
// damage among everything in its blast: each of the n objects found (at most 10) takes
// damage / n, integer division; objects already hit are skipped but still count in n. The shell
// hides at the explosion and the bullet goes back to its pool 1 second of real time later, so the
// trail can fade out, also while the game is paused.

#include "game/core/pool/ObjectPool.h"
#include "game/defence/Bullet.h"

#include "engine/tween/Tween.h"

namespace Tolvane::Core {
class SoundEntity;
class SoundManager;
}  // namespace Tolvane::Core

class ExplosiveBullet : public Bullet {
public:
    // The most objects one explosion damages.
    static constexpr int kMaxBlastResults = 10;
    // Real seconds between the explosion and the release.
    static constexpr float kReleaseDelay = 1.0f;

    // Shows the shell, attaches the trail, then the plain bullet's spawn.
    void OnObjectSpawn() override;
    // A damageable within `radius`: explode; nothing there: fly on.
    void OnReached() override;
    // Moves to the ground with the platform tweens and explodes there, or explodes at once.
    void ShootToGround() override;
    // Cancels a pending delayed release, then the plain bullet's release.
    void Release() override;

    // Whether the explosion's delayed release is still to come.
    bool ReleasePending() const { return delayedReleaseTween.IsActive(); }

    // Designer values, set by content.
    Tolvane::Core::ObjectPool* visualEffectPool = nullptr;  // optional
    float areaOfEffectRadius = 2.5f;
    Engine::Ref<Engine::Transform> trailTransform;
    Engine::Ref<Engine::GameObject> meshObject;
    const Tolvane::Core::SoundEntity* sound = nullptr;       // optional
    Tolvane::Core::SoundManager* soundManager = nullptr;     // optional

private:
    void AttachTrail();
    void Explode();

    Engine::Tween delayedReleaseTween;
};
