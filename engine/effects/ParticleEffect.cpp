/*
 * Ties a particle simulation to the frame loop and spreads Play and Stop over the object tree.
 * OnEnable only sets startPending, which the next Update consumes before stepping. An explicit
 * Play or Stop in between cancels it, so the burst does not come twice and a stopped effect stays
 * stopped.
 */
#include "engine/effects/ParticleEffect.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

template <class Action>
void VisitBelow(const Transform& transform, const Action& action) {
    for (Transform* child : transform.Children()) {
        if (auto* effect = child->GetGameObject().GetComponent<ParticleEffect>()) action(*effect);
        // Descends even where the child has no effect, so a plain object in between does not cut
        // off the parts below it.
        VisitBelow(*child, action);
    }
}

}  // namespace

template <class Action>
void ParticleEffect::ForEachPart(const Action& action) {
    VisitBelow(GetTransform(), action);
}

void ParticleEffect::Play() {
    startPending = false;
    simulation.Play();
    Wake();
    ForEachPart([](ParticleEffect& part) {
        part.startPending = false;
        part.simulation.Play();
        part.Wake();
    });
}

void ParticleEffect::Emit(int32_t count) {
    simulation.Emit(count);
    Wake();
}

void ParticleEffect::Stop(bool clear) {
    startPending = false;
    simulation.Stop(clear);
    ForEachPart([clear](ParticleEffect& part) {
        part.startPending = false;
        part.simulation.Stop(clear);
    });
}

void ParticleEffect::OnEnable() { startPending = true; }

void ParticleEffect::Update() {
    if (startPending) {
        startPending = false;
        // Starts this simulation alone, not the parts below: each of those has its own pending
        // start and switch.
        if (playOnAwake) simulation.Play();
    }
    const Time& time = GetRuntime().GetTime();
    simulation.Step(useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
    // A pooled effect stays active after it is over; only Play, Emit or a new start wake it.
    if (!simulation.IsPlaying()) Sleep();
}

void ParticleEffect::OnDisable() {
    startPending = false;
    simulation.Stop(true);
}

}  // namespace Engine
