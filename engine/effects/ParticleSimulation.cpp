/*
 * Keeps live particles in one vector and advances them in steps of any length. Configure brings
 * the settings into the ranges that the other methods count on and resets all state. Both bursts
 * and the steady rate go through Emit to EmitOne, which enforces the particle limit. Step moves
 * and ages particles, removes the dead, recolours and resizes the rest, and only then emits, so
 * places freed in a step can be filled in the same step.
 */
#include "engine/effects/ParticleSimulation.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

ParticleSimulation::ParticleSimulation() : ParticleSimulation(Settings{}) {}

ParticleSimulation::ParticleSimulation(const Settings& settings) { Configure(settings); }

void ParticleSimulation::Configure(const Settings& newSettings) {
    settings = newSettings;
    // The lower bound lets the loop in Step finish: each completed cycle uses up this much of the
    // step, and a zero would use up none.
    settings.duration = std::clamp(settings.duration, 1e-3f, 1e6f);
    settings.emissionRate = std::clamp(settings.emissionRate, 0.0f, 1e6f);
    settings.burstCount = std::max(settings.burstCount, 0);
    settings.startLifetime = std::clamp(settings.startLifetime, 1e-3f, 1e6f);
    settings.spread = std::clamp(settings.spread, 0.0f, 1.0f);
    settings.maxParticles = std::max(settings.maxParticles, 0);
    settings.speedVariation = std::clamp(settings.speedVariation, 0.0f, 1.0f);
    settings.sizeVariation = std::clamp(settings.sizeVariation, 0.0f, 1.0f);
    // Kept below 1 so that no lifetime shrinks to zero, since Step divides by it.
    settings.lifetimeVariation = std::clamp(settings.lifetimeVariation, 0.0f, 0.999f);
    settings.shape = glm::max(settings.shape, glm::vec3{0.0f});
    settings.drag = std::clamp(settings.drag, 0.0f, 50.0f);
    // Seeded here and not in Play, so a replay continues the random sequence instead of repeating
    // it.
    random.Seed(settings.seed);
    particles.clear();
    particles.reserve(static_cast<std::size_t>(settings.maxParticles));
    emitting = false;
    time = 0.0f;
    emissionDebt = 0.0f;
}

void ParticleSimulation::Play() {
    emitting = true;
    time = 0.0f;
    emissionDebt = 0.0f;
    Emit(settings.burstCount);
}

void ParticleSimulation::Stop(bool clear) {
    emitting = false;
    emissionDebt = 0.0f;
    if (clear) particles.clear();
}

void ParticleSimulation::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i) EmitOne();
}

void ParticleSimulation::EmitOne() {
    if (particles.size() >= static_cast<std::size_t>(settings.maxParticles)) return;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 direction = up + settings.spread * 2.0f * random.InsideUnitSphere();
    const float length = glm::length(direction);
    // At a spread above one half the random offset can cancel `up` almost entirely, and dividing
    // by that length would give a useless direction.
    direction = length > 1e-6f ? direction / length : up;
    // 1 - v ... 1 of a start value, drawn only where the effect varies, so alike effects draw
    // the same numbers as before variations existed.
    const auto share = [this](float variation) { return variation > 0.0f ? 1.0f - variation * random.Value() : 1.0f; };
    // The order of the draws (direction, speed, size, lifetime, position) is part of what a seed
    // yields; changing it changes every seeded effect.
    Particle& particle = particles.emplace_back();
    particle.velocity = direction * settings.startSpeed * share(settings.speedVariation);
    particle.color = settings.startColor;
    particle.sizeShare = share(settings.sizeVariation);
    particle.size = settings.startSize * particle.sizeShare;
    particle.lifetime = settings.startLifetime * share(settings.lifetimeVariation);
    if (settings.shape != glm::vec3{0.0f}) particle.position = random.InsideUnitSphere() * settings.shape;
}

void ParticleSimulation::Step(float seconds) {
    // Written as a negation so that a NaN step is turned away too.
    if (!(seconds > 0.0f)) return;

    // Age and move first, so particles emitted in this step start at the origin this frame.
    const glm::vec3 fall{0.0f, -settings.gravity * seconds, 0.0f};
    // Without the floor a long step would reverse the motion: drag 50 over 0.1 s gives 1 - 5 = -4,
    // which becomes 0.
    const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + fall) * keep;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (settings.endColor || settings.endSize) {
        for (Particle& particle : particles) {
            const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
            if (settings.endColor) particle.color = settings.startColor + (*settings.endColor - settings.startColor) * t;
            if (settings.endSize)
                particle.size = (settings.startSize + (*settings.endSize - settings.startSize) * t) * particle.sizeShare;
        }
    }

    if (!emitting) return;
    float left = seconds;
    // One pass per cycle touched. With duration 1, rate 10, looping, time 0.75 and no debt, a step
    // of 0.5 first takes 0.25: debt 2.5, two emitted, 0.5 owed. After the new cycle's burst the
    // other 0.25 brings the debt to 3, three are emitted and time ends at 0.25.
    while (left > 0.0f && emitting) {
        const float untilCycleEnd = settings.duration - time;
        const bool reachesEnd = left >= untilCycleEnd;
        const float slice = reachesEnd ? untilCycleEnd : left;
        emissionDebt += settings.emissionRate * slice;
        // What the store cannot take is dropped, not owed: a full effect must not burst later.
        const float whole = std::floor(emissionDebt);
        emissionDebt -= whole;
        // Limited while still a float, because a high rate over a long step can exceed what
        // int32_t holds.
        Emit(static_cast<int32_t>(std::min(whole, static_cast<float>(settings.maxParticles))));
        if (!reachesEnd) {
            time += slice;
            break;
        }
        // Set the cycle's edge exactly instead of adding up slices, which could creep short of it.
        left -= slice;
        if (settings.looping) {
            time = 0.0f;
            Emit(settings.burstCount);
        } else {
            time = settings.duration;
            emitting = false;
        }
    }
}

}  // namespace Engine
