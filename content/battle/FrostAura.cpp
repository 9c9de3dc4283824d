#include "content/battle/FrostAura.h"

namespace Content {

void FrostAura::OnDisable() { shown = false; }

void FrostAura::LateUpdate() {
    Zombie* frozen = zombie.Get();
    Engine::ParticleEffect* frost = effect.Get();
    if (!frozen || !frost) return;
    const bool frozenNow = frozen->Frozen() && frozen->Health() > 0;
    if (frozenNow == shown) return;
    shown = frozenNow;
    if (shown) {
        frost->Play();
    } else {
        frost->Stop(false);  // the last crystals melt away
    }
}

}  // namespace Content
