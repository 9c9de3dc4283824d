#include "engine/effects/ParticleEffect.h"

#include "engine/core/Runtime.h"

namespace Engine {

void ParticleEffect::Play() {
    startPending = false;
    simulation.Play();
}

void ParticleEffect::Stop(bool clear) {
    startPending = false;
    simulation.Stop(clear);
}

void ParticleEffect::OnEnable() { startPending = true; }

void ParticleEffect::Update() {
    if (startPending) {
        startPending = false;
        if (playOnAwake) simulation.Play();
    }
    const Time& time = GetRuntime().GetTime();
    simulation.Step(useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void ParticleEffect::OnDisable() {
    startPending = false;
    simulation.Stop(true);
}

}  // namespace Engine
