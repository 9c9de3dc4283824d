/*
 * Restarts the particle effect on each spawn and raises OnRelease within the same call, so the
 * object queues again while still active.
 */
#include "game/core/pool/PooledEffect.h"

namespace Tolvane::Core {

void PooledEffect::Awake() {
    if (Engine::ParticleEffect* effect = particleSystem.Get()) effect->SetPlayOnAwake(false);
}

void PooledEffect::OnObjectSpawn() {
    Activate();
    if (Engine::ParticleEffect* effect = particleSystem.Get()) {
        effect->Stop();
        effect->Play();
    }
    OnRelease.Raise();
}

void PooledEffect::Release() { OnRelease.Raise(); }

}  // namespace Tolvane::Core
