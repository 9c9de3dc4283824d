#pragma once
// Frost on a zombie for as long as it is frozen: plays its effect while the zombie's freeze is
// pending and stops it when the zombie thaws (or leaves the battle).

#include "game/core/TolvaneBehaviour.h"
#include "game/enemies/Zombie.h"

#include "engine/effects/ParticleEffect.h"

namespace Content {

class FrostAura final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Zombie> zombie;
    Engine::Ref<Engine::ParticleEffect> effect;

    void OnDisable() override;
    void LateUpdate() override;

private:
    bool shown = false;
};

}  // namespace Content
