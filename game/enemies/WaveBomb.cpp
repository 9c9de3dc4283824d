/*
 * Explode shows the effect and sets a timer; the timer only raises a flag, and FixedUpdate does
 * the killing with one overlap query per physics step.
 */
#include "game/enemies/WaveBomb.h"

#include "game/core/pool/ObjectPool.h"
#include "game/enemies/Zombie.h"
#include "game/tweening/TolTween.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <climits>

void WaveBomb::Explode() {
    Log("Explode", false);
    if (megaExplosionYellow) megaExplosionYellow->Spawn(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    currentRange = 1.0f;
    // The timer holds a Ref instead of this, so a bomb destroyed during the fuse is skipped.
    const Engine::Ref<WaveBomb> self{*this};
    Tolvane::Tweening::TolTween::DelayedCall(GetRuntime(), kFuseSeconds, [self] {
        if (WaveBomb* bomb = self.Get()) bomb->explode = true;
    });
}

void WaveBomb::FixedUpdate() {
    if (!explode) return;
    const int count = Engine::PhysicsSystem::Of(GetRuntime())
                          .OverlapSphere(transform().Position(), currentRange, zombieLayerMask, inRange);
    // A kill takes the zombie's colliders out of the world, not out of this step's list.
    for (int i = 0; i < count; ++i)
        if (auto* zombie = inRange[static_cast<size_t>(i)]->GetComponent<Zombie>()) zombie->Hit(INT32_MAX);
    // Tested after the kills, so the final radius gets its own pass: at 0.02 s steps, 99.9 m grows
    // to 100.42 m, kills once more and stops.
    if (currentRange >= range)
        explode = false;
    else
        currentRange += kGrowthPerSecond * GetRuntime().GetTime().DeltaTime();
}
