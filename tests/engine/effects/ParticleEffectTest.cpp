#include "engine/effects/ParticleEffect.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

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
        settings.emissionRate = 0.0f;
        settings.burstCount = 3;
        settings.duration = 1.0f;
        settings.startLifetime = 1.0f;
        effect.Configure(settings);
    }
};

TEST_F(ParticleEffectTest, StartsByItselfOnTheFrameAfterActivation) {
    EXPECT_FALSE(effect.IsPlaying());
    runtime.Frame(0.1f);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.Simulation().Particles().size(), 3u);
    TestSupport::RunFrames(runtime, 12, 0.1f);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, AutomaticStartCanBeSwitchedOffBeforeTheFirstFrame) {
    effect.SetPlayOnAwake(false);
    TestSupport::RunFrames(runtime, 3, 0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    effect.Emit(2);
    EXPECT_EQ(effect.Simulation().Particles().size(), 2u);
}

TEST_F(ParticleEffectTest, DeactivationStopsAndClearsAndReactivationRestarts) {
    runtime.Frame(0.1f);
    object.SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    object.SetActive(true);
    runtime.Frame(0.1f);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FLOAT_EQ(effect.Simulation().Time(), 0.1f);
}

TEST_F(ParticleEffectTest, FollowsGameTimeUnlessUnscaled) {
    runtime.Frame(0.1f);
    runtime.GetTime().SetTimeScale(0.0f);
    TestSupport::RunFrames(runtime, 3, 0.1f);
    EXPECT_FLOAT_EQ(effect.Simulation().Time(), 0.1f);
    effect.SetUseUnscaledTime(true);
    TestSupport::RunFrames(runtime, 3, 0.1f);
    EXPECT_FLOAT_EQ(effect.Simulation().Time(), 0.4f);
}

}  // namespace
