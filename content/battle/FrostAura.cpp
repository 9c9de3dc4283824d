#include "content/battle/FrostAura.h"

namespace Content {

void FrostAura::OnEnable() {
    if (Engine::ParticleEffect* frost = effect.Get()) frost->GetGameObject().SetActive(false);
    framesToLook = static_cast<int32_t>(InstanceId() % kFramesBetweenLooks);
}

void FrostAura::LateUpdate() {
    if (framesToLook-- > 0) return;
    framesToLook = kFramesBetweenLooks - 1;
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
