/*
 * Replaces the piercing flight with one blast. Bullet's casts still lead to OnReached or
 * ShootToGround, but both end in Explode, which shares out the damage and schedules Release. The
 * shell hidden there is shown again by the next OnObjectSpawn.
 */
#include "game/defence/ExplosiveBullet.h"

#include "game/core/sound/SoundManager.h"
#include "game/defence/Damageable.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"

#include <array>

void ExplosiveBullet::OnObjectSpawn() {
    Log("OnObjectSpawn", false);
    if (Engine::GameObject* shell = meshObject.Get()) shell->SetActive(true);
    AttachTrail();
    Bullet::OnObjectSpawn();
}

void ExplosiveBullet::OnReached() {
    Log("OnReached", false);
    std::array<Damageable*, 1> found{};
    if (QueryDamageables(radius, found) == 0) {
        FlyToNextDamageable();
        return;
    }
    Explode();
}

void ExplosiveBullet::ShootToGround() {
    RayHit hit;
    if (!CastAhead(groundLayerMask, hit)) {
        Explode();
        return;
    }
    Engine::TweenShortcuts::Move(transform(), hit.point, hit.distance / speed).OnComplete([this] { Explode(); });
}

void ExplosiveBullet::Release() {
    // A release that comes early must cancel the delayed one, or the bullet would be released a
    // second time, perhaps in its next life.
    if (delayedReleaseTween.IsActive()) delayedReleaseTween.Kill();
    delayedReleaseTween = {};
    Bullet::Release();
}

void ExplosiveBullet::AttachTrail() {
    Log("AttachTrail", false);
    Engine::Transform* trail = trailTransform.Get();
    if (!trail) return;
    trail->SetParent(&transform());
    trail->SetLocalPosition(glm::vec3{0.0f});
}

void ExplosiveBullet::Explode() {
    Log("Explode", false);
    if (soundManager && sound) soundManager->PlaySound(sound, transform().Position(), false, false);
    if (Engine::GameObject* shell = meshObject.Get()) shell->SetActive(false);

    std::array<Damageable*, kMaxBlastResults> found{};
    const int count = QueryDamageables(areaOfEffectRadius, found);
    // Damage 10 over 4 objects gives 2 each, and the remaining 2 are lost. Passing false for
    // pierce keeps damage unchanged, so the shares stay equal. With count 0 the loop body, and so
    // the division, is not reached.
    for (int i = 0; i < count; ++i)
        if (found[static_cast<size_t>(i)]) Hit(*found[static_cast<size_t>(i)], damage / count, false);

    if (visualEffectPool) visualEffectPool->Spawn(transform().Position(), glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    // Tied to this bullet: if it is destroyed with its scene first, the call never runs.
    delayedReleaseTween = Engine::TweenSystem::Of(GetRuntime())
                              .DelayedCall(kReleaseDelay, [this] { Release(); }, true)
                              .SetTarget(*this);
}
