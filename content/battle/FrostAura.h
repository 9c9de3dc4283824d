#pragma once
// Frost on a zombie for as long as it is frozen: the effect's object is switched on and played
// while the zombie's freeze is pending, and switched off when the zombie thaws or dies, so a
// zombie that is not frozen costs its effect nothing. It looks every few frames, not every frame
// (a freeze shows within a tenth of a second, under the frost mine's own burst): a battle has
// hundreds of zombies.

#include "game/core/TolvaneBehaviour.h"
#include "game/enemies/Zombie.h"

#include "engine/effects/ParticleEffect.h"

#include <cstdint>

namespace Content {

class FrostAura final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Zombie> zombie;
    Engine::Ref<Engine::ParticleEffect> effect;

    static constexpr int32_t kFramesBetweenLooks = 6;

    void OnEnable() override;
    void LateUpdate() override;

private:
    int32_t framesToLook = 0;  // staggered, so the zombies do not all look in the same frame
};

}  // namespace Content
