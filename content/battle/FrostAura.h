#pragma once
// Frost on a zombie for as long as it is frozen: the effect's object is switched on and played
// while the zombie's freeze is pending, and switched off when the zombie thaws or dies, so a
// zombie that is not frozen costs its effect nothing.

#include "game/core/TolvaneBehaviour.h"
#include "game/enemies/Zombie.h"

#include "engine/effects/ParticleEffect.h"

namespace Content {

class FrostAura final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Zombie> zombie;
    Engine::Ref<Engine::ParticleEffect> effect;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace Content
