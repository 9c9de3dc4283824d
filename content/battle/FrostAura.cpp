/*
 * Switches a zombie's frost object on or off, and decides afresh from the zombie's Frozen state
 * each time this component is enabled.
 */
#include "content/battle/FrostAura.h"

namespace Content {

void FrostAura::OnEnable() {
    const Zombie* frozen = zombie.Get();
    if (frozen && frozen->Frozen())
        Show();
    else
        Hide();
}

void FrostAura::Show() {
    Engine::ParticleEffect* frost = effect.Get();
    if (!frost) return;
    // Hide leaves the object inactive, so it is switched on before playing.
    frost->GetGameObject().SetActive(true);
    frost->Play();
}

void FrostAura::Hide() {
    if (Engine::ParticleEffect* frost = effect.Get()) frost->GetGameObject().SetActive(false);
}

}  // namespace Content
