#include "content/battle/FrostAura.h"

namespace Content {

void FrostAura::OnEnable() {
    if (Engine::ParticleEffect* frost = effect.Get()) frost->GetGameObject().SetActive(false);
}

void FrostAura::LateUpdate() {
    Zombie* frozen = zombie.Get();
    Engine::ParticleEffect* frost = effect.Get();
    if (!frozen || !frost) return;
    const bool frozenNow = frozen->Frozen() && frozen->Health() > 0;
    Engine::GameObject& object = frost->GetGameObject();
    if (frozenNow == object.ActiveSelf()) return;
    object.SetActive(frozenNow);
    if (frozenNow) frost->Play();
}

}  // namespace Content
