#pragma once
// Frost on a zombie for as long as it is frozen: content wires the zombie's OnFrozen to Show and
// its OnThawed and OnDied to Hide, so the effect's object is on and playing only while a freeze
// is pending, and a zombie that is not frozen costs its effect nothing, not even a look each
// frame (a battle has hundreds of zombies).

#include "game/core/TolvaneBehaviour.h"
#include "game/enemies/Zombie.h"

#include "engine/effects/ParticleEffect.h"

namespace Content {

class FrostAura final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Zombie> zombie;
    Engine::Ref<Engine::ParticleEffect> effect;

    // A zombie taken from its pool wears frost only if a freeze is still pending on it.
    void OnEnable() override;
    void Show();
    void Hide();
};

}  // namespace Content
