#pragma once
// A particle effect on a game object: emission and motion simulated on the CPU (so it works
// headless and in tests); the renderer draws `Simulation().Particles()` in the object's space.
//
// Automatic start: with PlayOnAwake on (the default), the effect starts from the beginning on
// the first frame after each activation. The switch is read then, not at activation, so a
// component that turns it off while the object is being built (a pooled effect) always wins,
// whatever the order of the components. Deactivating the object stops the effect and clears it.
// An effect that is over (not emitting, no particles left) sleeps: it costs a frame nothing until
// Play, Emit or a new activation.
// Simulation follows game time (frozen at time scale 0) unless SetUseUnscaledTime(true).
//
// An effect of several parts is a tree: Play and Stop reach the effects on the objects below this
// one too (each keeps its own settings), so one call starts a blast with its smoke and sparks.
// Parts that should start only with their effect switch their automatic start off.

#include "engine/core/Component.h"
#include "engine/effects/ParticleSimulation.h"

#include <cstdint>

namespace Engine {

class ParticleEffect final : public Component {
public:
    // Replaces the effect's settings and clears it (see ParticleSimulation::Settings).
    void Configure(const ParticleSimulation::Settings& settings) { simulation.Configure(settings); }
    const ParticleSimulation::Settings& Settings() const { return simulation.GetSettings(); }

    // Starts emitting from the beginning of a cycle, with the effects below it; already live
    // particles stay.
    void Play();
    // Stops emitting, with the effects below it; `clear` also removes the live particles.
    void Stop(bool clear = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int32_t count);
    // Emitting, or still showing particles.
    bool IsPlaying() const { return simulation.IsPlaying(); }

    // The automatic start switch.
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    void SetUseUnscaledTime(bool value) { useUnscaledTime = value; }

    const ParticleSimulation& Simulation() const { return simulation; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Calls `action` on the effect of every object below this one (not on this one).
    template <class Action>
    void ForEachPart(const Action& action);

    ParticleSimulation simulation;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    bool startPending = false;
};

}  // namespace Engine
