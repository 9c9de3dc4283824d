#pragma once
// The CPU side of a particle effect: emission over a cycle, particle motion and ageing. It knows
// nothing of scenes or drawing, so it runs the same headless; the effect component drives it and
// the renderer reads `Particles()`. Positions are in the effect's local space.
//
// A cycle lasts `duration` seconds. While emitting, a burst of `burstCount` particles leaves at
// the start of every cycle and `emissionRate` particles per second follow; a non-looping effect
// stops emitting at the end of its first cycle and is playing until its last particle has died.
// The particle store is sized once to `maxParticles`: emission beyond it is dropped, and playing
// never allocates.
//
// A particle leaves from a point inside the emission volume (`shape`: the radii of an ellipsoid
// about the origin; zero: the origin itself) with its own speed, size and lifetime drawn within
// the variations; over its life its colour moves to `endColor` and its size to `endSize` (times
// its own share of the start size), and `drag` slows it.

#include "engine/core/Random.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

class ParticleSimulation {
public:
    struct Settings {
        float duration = 1.0f;          // seconds of one emission cycle, > 0
        bool looping = false;           // start a new cycle after each one instead of stopping
        float emissionRate = 10.0f;     // particles per second while emitting, >= 0
        int32_t burstCount = 0;         // particles at the start of each cycle, >= 0
        float startLifetime = 1.0f;     // seconds a particle lives, > 0
        float startSpeed = 5.0f;        // units per second at emission
        float startSize = 1.0f;         // units across
        glm::vec4 startColor{1.0f};     // r, g, b, a in [0, 1]
        float spread = 0.25f;           // 0: straight along +Y; 1: any direction
        float gravity = 0.0f;           // units per second squared along -Y
        int32_t maxParticles = 256;     // live particles at most, >= 0
        uint64_t seed = 1;              // own generator, so effects never disturb the game's random numbers
        // How particles differ and change; the defaults keep them alike and unchanging.
        float speedVariation = 0.0f;     // a particle's speed is startSpeed times 1 - v ... 1; 0 ... 1
        float sizeVariation = 0.0f;      // the same for its size
        float lifetimeVariation = 0.0f;  // the same for its lifetime
        glm::vec3 shape{0.0f};           // emission volume: an ellipsoid's radii, units, >= 0
        std::optional<glm::vec4> endColor;  // colour at the end of a life; none: startColor throughout
        std::optional<float> endSize;       // size at the end of a life, units; none: as it started
        float drag = 0.0f;               // share of its speed a particle loses per second, 0 ... 50
    };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        float size = 1.0f;
        float age = 0.0f;       // seconds since emission
        float lifetime = 1.0f;  // seconds in all
        float sizeShare = 1.0f;  // of the start (and end) size, from the size variation
    };

    ParticleSimulation();
    explicit ParticleSimulation(const Settings& settings);

    // Replaces the settings (values out of range are clamped) and clears every particle.
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return settings; }

    // Starts emitting from the beginning of a cycle (burst included); already live particles stay.
    void Play();
    // Stops emitting; `clear` also removes every live particle at once.
    void Stop(bool clear = true);
    // Emits `count` particles now, whether playing or not (as far as `maxParticles` allows).
    void Emit(int32_t count);
    // Advances emission and every particle by `seconds` (>= 0).
    void Step(float seconds);

    // Emitting, or still showing particles from the last emission.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsEmitting() const { return emitting; }
    // Seconds into the current cycle.
    float Time() const { return time; }
    std::span<const Particle> Particles() const { return particles; }

private:
    void EmitOne();

    Settings settings;
    Random random;
    std::vector<Particle> particles;
    bool emitting = false;
    float time = 0.0f;
    float emissionDebt = 0.0f;  // fraction of a particle carried over to the next step
};

}  // namespace Engine
