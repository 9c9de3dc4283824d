/*
 * Tests the component that ties a particle simulation to the life of a game object: automatic
 * start, activation, the choice of clock, and the passing of calls down the hierarchy. Each test
 * begins with an effect that releases three particles at once and lasts one second, then steps
 * frames of 0.1 s. Settings are applied before the first frame, because an effect that starts by
 * itself does so in that frame.
 */
#include "engine/effects/ParticleEffect.h"

#include "engine/core/Transform.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ParticleEffect;
using Engine::ParticleSimulation;

class ParticleEffectTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& object = runtime.CreateGameObject("Sparks");
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();

    void SetUp() override {
        ParticleSimulation::Settings settings;
        // With no steady emission, the burst alone decides the number of particles, so exact
        // counts can be checked.
        settings.emissionRate = 0.0f;
        settings.burstCount = 3;
        settings.duration = 1.0f;
        // As long as the cycle, so emission and particles are both over after one second.
        settings.startLifetime = 1.0f;
        effect.Configure(settings);
    }
};

TEST_F(ParticleEffectTest, StartsByItselfOnTheFrameAfterActivation) {
    EXPECT_FALSE(effect.IsPlaying());
    runtime.Frame(0.1f);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.Simulation().Particles().size(), 3u);
    // With the frame before it this makes 1.3 s, safely past the end.
    TestSupport::RunFrames(runtime, 12, 0.1f);
    EXPECT_FALSE(effect.IsPlaying());
}

// An effect that is over sleeps (a pooled one stays active for good): Play and Emit wake it.
TEST_F(ParticleEffectTest, AnEffectThatIsOverRunsAgainWhenPlayedOrEmitted) {
    TestSupport::RunFrames(runtime, 14, 0.1f);
    ASSERT_FALSE(effect.IsPlaying());
    effect.Play();
    TestSupport::RunFrames(runtime, 5, 0.1f);
    // Five frames of 0.1 s. An effect still asleep would not have moved on to this time.
    EXPECT_NEAR(effect.Simulation().Time(), 0.5f, 1e-4f) << "stepped again";
    TestSupport::RunFrames(runtime, 10, 0.1f);
    ASSERT_FALSE(effect.IsPlaying());
    // Emits without calling Play. The particles live 1 s and are given 1.2 s, so they vanish only
    // if the effect is being stepped again.
    effect.Emit(2);
    TestSupport::RunFrames(runtime, 12, 0.1f);
    EXPECT_TRUE(effect.Simulation().Particles().empty()) << "the emitted particles lived their second and went";
}

TEST_F(ParticleEffectTest, AutomaticStartCanBeSwitchedOffBeforeTheFirstFrame) {
    // Still in time, since the automatic start waits for the first frame.
    effect.SetPlayOnAwake(false);
    TestSupport::RunFrames(runtime, 3, 0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    effect.Emit(2);
    // Emit works on a stopped effect and adds its particles at once, without a frame.
    EXPECT_EQ(effect.Simulation().Particles().size(), 2u);
}

TEST_F(ParticleEffectTest, DeactivationStopsAndClearsAndReactivationRestarts) {
    runtime.Frame(0.1f);
    object.SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    object.SetActive(true);
    runtime.Frame(0.1f);
    EXPECT_TRUE(effect.IsPlaying());
    // One frame's worth, not two: the effect began anew and didn't continue from before the
    // deactivation.
    EXPECT_FLOAT_EQ(effect.Simulation().Time(), 0.1f);
}

TEST_F(ParticleEffectTest, FollowsGameTimeUnlessUnscaled) {
    runtime.Frame(0.1f);
    runtime.GetTime().SetTimeScale(0.0f);
    TestSupport::RunFrames(runtime, 3, 0.1f);
    EXPECT_FLOAT_EQ(effect.Simulation().Time(), 0.1f);
    effect.SetUseUnscaledTime(true);
    TestSupport::RunFrames(runtime, 3, 0.1f);
    // The 0.1 s from before the freeze plus three unscaled frames. The frames at time scale 0
    // added nothing.
    EXPECT_FLOAT_EQ(effect.Simulation().Time(), 0.4f);
}

TEST_F(ParticleEffectTest, PlayAndStopReachTheEffectsBelow) {
    effect.SetPlayOnAwake(false);
    Engine::GameObject& smokeObject = runtime.CreateGameObject("Smoke", &object.GetTransform());
    // Has no effect of its own, so the one below it is reached only if the search passes through
    // objects without an effect.
    Engine::GameObject& holder = runtime.CreateGameObject("Holder", &object.GetTransform());
    Engine::GameObject& sparksObject = runtime.CreateGameObject("Deeper", &holder.GetTransform());
    std::vector<ParticleEffect*> parts{&smokeObject.AddComponent<ParticleEffect>(), &sparksObject.AddComponent<ParticleEffect>()};
    for (ParticleEffect* part : parts) {
        part->Configure(effect.Settings());
        // Keeps the parts from starting by themselves, so that only the parent's Play can explain
        // their start.
        part->SetPlayOnAwake(false);
    }
    runtime.Frame(0.1f);
    for (ParticleEffect* part : parts) EXPECT_FALSE(part->IsPlaying());

    effect.Play();
    for (ParticleEffect* part : parts) {
        EXPECT_TRUE(part->IsPlaying());
        EXPECT_EQ(part->Simulation().Particles().size(), 3u);
    }
    // Ends emission but keeps the living particles, whereas Stop without an argument, used further
    // down, removes them too.
    effect.Stop(false);
    for (ParticleEffect* part : parts) {
        EXPECT_FALSE(part->Simulation().IsEmitting());
        EXPECT_EQ(part->Simulation().Particles().size(), 3u) << "left to finish";
    }
    effect.Stop();
    for (ParticleEffect* part : parts) EXPECT_FALSE(part->IsPlaying());
    // A part alone plays alone.
    parts[0]->Play();
    // Play travels downwards only, neither to the parent nor to siblings.
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(parts[1]->IsPlaying());
}

}  // namespace
