#pragma once
// A particle effect handed out by a pool. It goes back into its pool's queue the moment it is
// spawned, while it keeps playing, so a pool of effects works as a ring: with N effects, the next
// request restarts the one spawned longest ago, at the new place, and the pool never grows
// beyond its start size (or one effect when that is 0).

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include "engine/effects/ParticleEffect.h"

namespace Tolvane::Core {

class PooledEffect : public TolvaneBehaviour, public IPooledObject {
public:
    // Designer value: the effect to play (set by the template before the object wakes).
    void SetParticleSystem(Engine::ParticleEffect& effect) { particleSystem = effect; }
    Engine::ParticleEffect* ParticleSystem() const { return particleSystem.Get(); }

    // Switches off the effect's automatic start: it plays only when spawned.
    void Awake() override;

    // Activates, restarts the effect from the beginning, and returns to the pool at once.
    void OnObjectSpawn() override;
    // Returns to the pool; the object stays active and the effect plays on.
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

private:
    Engine::Ref<Engine::ParticleEffect> particleSystem;
};

}  // namespace Tolvane::Core
