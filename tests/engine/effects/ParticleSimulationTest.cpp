/*
 * Steps the particle simulation directly, with no runtime or game object, so every result follows
 * from the settings and the step lengths. A test fills in settings, builds a simulation, calls
 * Play or Emit and then Step, and reads the particle list, the cycle time and the playing state.
 * Emitting and playing are separate: an effect counts as playing while it still emits or has
 * living particles. Many step lengths are exact in binary, which lets sums be compared closely.
 */
#include "engine/effects/ParticleSimulation.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::ParticleSimulation;

// Particles live half as long as the cycle, so a test can tell the death of the particles from the
// end of the cycle.
ParticleSimulation::Settings Burst(int32_t count) {
    ParticleSimulation::Settings settings;
    settings.emissionRate = 0.0f;
    settings.burstCount = count;
    settings.startLifetime = 0.5f;
    settings.duration = 1.0f;
    return settings;
}

TEST(ParticleSimulation, NonLoopingBurstPlaysUntilItsLastParticleDies) {
    ParticleSimulation effect{Burst(5)};
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    // The burst is released by Play itself, before any step.
    EXPECT_EQ(effect.Particles().size(), 5u);
    effect.Step(0.25f);
    EXPECT_TRUE(effect.IsPlaying());
    effect.Step(0.25f);  // the particles reach their lifetime
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_TRUE(effect.IsPlaying());  // still inside its cycle
    // Completes the 1 s cycle. With emission over and no particles left, the effect stops playing.
    effect.Step(0.5f);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_FALSE(effect.IsPlaying());
}

TEST(ParticleSimulation, RateEmitsAcrossStepsWithoutLosingFractions) {
    ParticleSimulation::Settings settings;
    settings.emissionRate = 10.0f;
    // Far longer than the test, so no particle dies and the count equals the number emitted.
    settings.startLifetime = 100.0f;
    settings.duration = 10.0f;
    ParticleSimulation effect{settings};
    effect.Play();
    // The remainder must be carried over: rounding each step down would emit nothing. Both values
    // are exact in binary, so 64 steps give exactly 10.
    for (int i = 0; i < 64; ++i) effect.Step(1.0f / 64.0f);  // 0.15625 particles a step
    EXPECT_EQ(effect.Particles().size(), 10u);
}

TEST(ParticleSimulation, LoopingRestartsTheBurstEveryCycle) {
    ParticleSimulation::Settings settings = Burst(3);
    settings.looping = true;
    settings.startLifetime = 10.0f;
    ParticleSimulation effect{settings};
    effect.Play();
    // One long step crosses the cycle ends at 1 s and 2 s. With the burst from Play that makes
    // three bursts of 3, and 0.5 s remain on the clock.
    effect.Step(2.5f);  // two more cycles begin
    EXPECT_EQ(effect.Particles().size(), 9u);
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_FLOAT_EQ(effect.Time(), 0.5f);
}

TEST(ParticleSimulation, StopClearsOrLetsParticlesFinish) {
    ParticleSimulation effect{Burst(4)};
    effect.Play();
    effect.Stop(false);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());
    // The particles die at 0.5 s, and as emission has already stopped, the effect ends without
    // waiting for the full cycle.
    effect.Step(0.5f);
    EXPECT_FALSE(effect.IsPlaying());

    effect.Play();
    effect.Stop();
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.IsPlaying());
}

TEST(ParticleSimulation, PlayRestartsTheCycleFromTheBeginning) {
    ParticleSimulation effect{Burst(1)};
    effect.Play();
    // The first particle died at 0.5 s, so the one counted below comes from the second Play.
    effect.Step(0.75f);
    effect.Play();
    EXPECT_EQ(effect.Time(), 0.0f);
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_EQ(effect.Particles().size(), 1u);
}

TEST(ParticleSimulation, EmissionStopsAtTheStoreSize) {
    ParticleSimulation::Settings settings = Burst(0);
    settings.maxParticles = 8;
    settings.emissionRate = 1e9f;
    ParticleSimulation effect{settings};
    // Asks for 20 with room for 8. The excess is dropped without an error.
    effect.Emit(20);
    EXPECT_EQ(effect.Particles().size(), 8u);
    effect.Play();
    // The rate calls for a hundred million particles in this step, so the limit has to hold for
    // steady emission as well.
    effect.Step(0.1f);
    EXPECT_EQ(effect.Particles().size(), 8u);
}

TEST(ParticleSimulation, ParticlesFlyAlongTheirVelocityAndFall) {
    ParticleSimulation::Settings settings = Burst(1);
    // No spread sends the particle straight up, along y alone.
    settings.spread = 0.0f;
    settings.startSpeed = 4.0f;
    settings.gravity = 2.0f;
    ParticleSimulation effect{settings};
    effect.Play();
    effect.Step(0.25f);
    const auto& particle = effect.Particles()[0];
    // Velocity is updated before position: 4 - 2 * 0.25 = 3.5, then 3.5 * 0.25 = 0.875. The
    // opposite order would give a height of 1.
    EXPECT_FLOAT_EQ(particle.velocity.y, 3.5f);
    EXPECT_FLOAT_EQ(particle.position.y, 0.875f);
    EXPECT_FLOAT_EQ(particle.position.x, 0.0f);
}

TEST(ParticleSimulation, SameSeedGivesTheSameParticles) {
    ParticleSimulation::Settings settings = Burst(6);
    settings.spread = 1.0f;
    // Both are built from equal settings and nothing else, so their random numbers must come out
    // the same.
    ParticleSimulation a{settings}, b{settings};
    a.Play();
    b.Play();
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
}

TEST(ParticleSimulation, ParticlesDifferWithinTheVariationsAndLeaveFromTheVolume) {
    ParticleSimulation::Settings settings = Burst(200);
    settings.startSpeed = 4.0f;
    settings.startSize = 2.0f;
    // Variations only reduce a value, by at most the given share: speed lies in 2 to 4, size in
    // 1.5 to 2 and lifetime in 0.3 to 0.5.
    settings.speedVariation = 0.5f;
    settings.sizeVariation = 0.25f;
    settings.lifetimeVariation = 0.4f;
    settings.shape = {3.0f, 0.0f, 1.0f};
    // Makes room for the whole burst, so none of the 200 is dropped.
    settings.maxParticles = 200;
    ParticleSimulation effect{settings};
    effect.Play();
    // The minimums start above any possible value and the maximums at 0, so the first particle
    // replaces them.
    float slowest = 1e9f, fastest = 0.0f, smallest = 1e9f, shortest = 1e9f, widest = 0.0f;
    for (const auto& particle : effect.Particles()) {
        const float speed = glm::length(particle.velocity);
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        smallest = std::min(smallest, particle.size);
        shortest = std::min(shortest, particle.lifetime);
        EXPECT_LE(particle.size, 2.0f);
        EXPECT_LE(particle.lifetime, 0.5f);
        // Inside the ellipsoid: a flat disc three across one way and one the other.
        EXPECT_FLOAT_EQ(particle.position.y, 0.0f);
        // With a radius of 0 in y, the ellipsoid comes down to this ellipse in x and z. The small
        // margin allows for rounding.
        EXPECT_LE(std::pow(particle.position.x / 3.0f, 2.0f) + std::pow(particle.position.z, 2.0f), 1.0f + 1e-5f);
        widest = std::max(widest, std::abs(particle.position.x));
    }
    EXPECT_GE(slowest, 2.0f - 1e-4f);
    // The lower bounds alone would also hold with no variation at all. Among 200 particles, some
    // must come near the low end.
    EXPECT_LT(slowest, 2.5f) << "the variation is used";
    EXPECT_LE(fastest, 4.0f + 1e-4f);
    EXPECT_GE(smallest, 1.5f - 1e-4f);
    EXPECT_LT(smallest, 1.7f);
    EXPECT_GE(shortest, 0.3f - 1e-4f);
    EXPECT_GT(widest, 2.0f) << "the volume is used";
}

TEST(ParticleSimulation, ColourAndSizeMoveToTheirEndOverALife) {
    ParticleSimulation::Settings settings = Burst(1);
    settings.startLifetime = 1.0f;
    settings.duration = 1.0f;
    settings.startSize = 1.0f;
    // Keeps the start size at exactly 1, so the sizes below can be computed.
    settings.sizeVariation = 0.0f;
    settings.endSize = 3.0f;
    settings.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    settings.endColor = glm::vec4{0.0f, 0.5f, 1.0f, 0.0f};
    ParticleSimulation effect{settings};
    effect.Play();
    effect.Step(0.25f);
    const auto& particle = effect.Particles()[0];
    // A quarter of the life has passed: 1 + (3 - 1) * 0.25 = 1.5, and alpha falls from 1 to 0.75.
    EXPECT_FLOAT_EQ(particle.size, 1.5f);
    EXPECT_FLOAT_EQ(particle.color.r, 0.75f);
    EXPECT_FLOAT_EQ(particle.color.b, 0.25f);
    EXPECT_FLOAT_EQ(particle.color.a, 0.75f);
    effect.Step(0.5f);
    // At three quarters of the life the values are again 1 + 2 * 0.75 = 2.5 and 1 - 0.75 = 0.25.
    // They follow from the age, not from the previous step's result.
    EXPECT_FLOAT_EQ(effect.Particles()[0].size, 2.5f);
    EXPECT_FLOAT_EQ(effect.Particles()[0].color.a, 0.25f);
}

TEST(ParticleSimulation, DragSlowsAParticleEveryStep) {
    ParticleSimulation::Settings settings = Burst(1);
    settings.spread = 0.0f;
    settings.startSpeed = 10.0f;
    settings.drag = 2.0f;
    ParticleSimulation effect{settings};
    effect.Play();
    effect.Step(0.1f);
    // Each step keeps 1 - 2 * 0.1 = 0.8 of the speed, so 10 becomes 8 and then 6.4. The loss is a
    // share of the current speed and not a fixed amount.
    EXPECT_FLOAT_EQ(effect.Particles()[0].velocity.y, 8.0f);
    effect.Step(0.1f);
    EXPECT_FLOAT_EQ(effect.Particles()[0].velocity.y, 6.4f);
}

}  // namespace
