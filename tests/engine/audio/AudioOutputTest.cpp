/*
 * Checks what the audio system really renders, by mixing into a loopback buffer and measuring the
 * samples instead of asking the sources for their state. The fixture adds the system to a quiet
 * runtime and creates speakers that share a synthetic burst. Running frames fills the buffer, and
 * taking the samples empties it, so each measurement covers only the frames since the previous
 * take. The last test uses a device that can't be opened and checks that sources keep time without
 * any output.
 */
#include "support/TestRuntime.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using TestSupport::QuietSettings;
using TestSupport::RunFrames;

// A gunshot-like burst: a decaying noise of 0.3 s.
Engine::AudioClip& MakeShot(Engine::Runtime& runtime) {
    auto& clip = runtime.Assets().Create<Engine::AudioClip>("Sounds/Shot");
    // Gives 6615 samples. The multiplication has to come first, since 3 / 10 alone is 0 in
    // integers.
    std::vector<int16_t> samples(22050 * 3 / 10);
    uint32_t noise = 12345;
    for (size_t i = 0; i < samples.size(); ++i) {
        // A linear congruential generator that relies on unsigned wrap-around. The fixed start
        // value makes the burst identical in every run, so the thresholds below are repeatable.
        noise = noise * 1664525u + 1013904223u;
        // Falls to about 37% after 3000 samples, or 0.14 s, and to about 11% at the end of the
        // clip.
        const double decay = std::exp(-static_cast<double>(i) / 3000.0);
        // The upper 16 bits minus 32768 lie between -32768 and 32767. Scaling by 0.8 and a decay
        // of at most 1 keeps the result within 16 bits.
        samples[i] = static_cast<int16_t>(static_cast<double>(static_cast<int32_t>(noise >> 16) - 32768) * 0.8 * decay);
    }
    clip.SetSamples(std::move(samples), 1, 22050);
    return clip;
}

// Largest absolute value in the half-open range. Positions count single floats, so a time in
// stereo data must be doubled. An end beyond the data is cut to its size, and an empty range gives
// 0.
float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

struct LoopbackFixture {
    Engine::Runtime runtime{QuietSettings()};
    // Must follow the runtime it is added to, and comes before any source is created.
    Engine::AudioSystem& audio = runtime.AddSystem<Engine::AudioSystem>(runtime, Engine::AudioOutput::Loopback);
    Engine::AudioClip& shot = MakeShot(runtime);

    Engine::AudioSource& Speaker(glm::vec3 position) {
        Engine::GameObject& object = runtime.CreateGameObject("speaker");
        object.GetTransform().SetPosition(position);
        auto& source = object.AddComponent<Engine::AudioSource>();
        // Leaves the start to the test, which first sets the blend, loop or mute it needs.
        source.SetPlayOnAwake(false);
        source.SetClip(&shot);
        return source;
    }
    // One second of frames; returns what was rendered.
    std::vector<float> RenderASecond() {
        // Relies on the default frame length of a sixtieth of a second.
        RunFrames(runtime, 60);
        return audio.TakeLoopbackSamples();
    }
};

TEST(AudioOutput, AShotIsHeardThroughTheLoopbackAndAMutedOneIsNot) {
    LoopbackFixture f;
    ASSERT_EQ(f.audio.Output(), Engine::AudioOutput::Loopback);
    f.runtime.CreateGameObject("camera").AddComponent<Engine::AudioListener>();
    Engine::AudioSource& heard = f.Speaker({2.0f, 0.0f, 3.0f});
    heard.SetSpatialBlend(1.0f);
    heard.Play();
    const std::vector<float> loud = f.RenderASecond();
    // Left and right are interleaved, so one second holds two floats per sample frame.
    ASSERT_EQ(loud.size(), 2u * Engine::AudioSystem::kLoopbackSampleRate);
    // At 44100 frames a second, 4410 frames are 0.1 s and 22050 are 0.5 s, well past the shot's
    // 0.3 s. Both are doubled for the two channels.
    EXPECT_GT(Peak(loud, 0, 2 * 4410), 0.05f);          // the shot's first tenth of a second
    EXPECT_LT(Peak(loud, 2 * 22050), 1e-6f);            // and silence once it has ended
    EXPECT_FALSE(heard.IsPlaying());

    // The first shot is over by now, so any sound in the next second could only come from this
    // source.
    Engine::AudioSource& muted = f.Speaker({0.0f, 0.0f, 1.0f});
    muted.SetMute(true);
    muted.Play();
    EXPECT_LT(Peak(f.RenderASecond()), 1e-6f);
}

TEST(AudioOutput, APausedListenerSilencesAllButTheSoundsThatIgnoreIt) {
    LoopbackFixture f;
    Engine::AudioSource& battle = f.Speaker({0.0f, 0.0f, 0.0f});
    // Without the loop the shot would be over after 0.3 s, and the later silence would say nothing
    // about the pause.
    battle.SetLoop(true);
    battle.Play();
    EXPECT_GT(Peak(f.RenderASecond()), 0.05f);
    Engine::AudioListener::SetPaused(f.runtime, true);
    RunFrames(f.runtime, 1);  // the frame in which the pause reaches the device
    // Throws away that frame's samples, which may still contain sound from before the pause took
    // hold.
    f.audio.TakeLoopbackSamples();
    EXPECT_LT(Peak(f.RenderASecond()), 1e-6f);
    Engine::AudioSource& menu = f.Speaker({0.0f, 0.0f, 0.0f});
    menu.SetIgnoreListenerPause(true);
    menu.Play();
    // The battle is still held by the listener's pause, so what is heard here comes from the menu
    // source.
    EXPECT_GT(Peak(f.RenderASecond()), 0.05f);
}

TEST(AudioOutput, AwayInTheBackgroundNothingSoundsAndBackEverySoundGoesOnAsItWas) {
    LoopbackFixture f;
    Engine::AudioSource& battle = f.Speaker({0.0f, 0.0f, 0.0f});
    battle.SetLoop(true);
    battle.Play();
    Engine::AudioSource& held = f.Speaker({0.0f, 0.0f, 0.0f});
    held.SetLoop(true);
    held.Play();
    // Paused by its own call, so that returning from the background can be shown not to resume it.
    held.Pause();
    EXPECT_GT(Peak(f.RenderASecond()), 0.05f);
    const float at = battle.Time();

    f.runtime.SetApplicationInBackground(true);
    // An empty buffer is a stronger result than a silent one: nothing was rendered at all.
    EXPECT_TRUE(f.RenderASecond().empty()) << "no frame, no sound";
    EXPECT_FLOAT_EQ(battle.Time(), at);

    f.runtime.SetApplicationInBackground(false);
    EXPECT_GT(Peak(f.RenderASecond()), 0.05f) << "the battle is heard again";
    EXPECT_TRUE(battle.IsPlaying());
    EXPECT_TRUE(held.IsPaused()) << "a paused sound stays paused";
}

TEST(AudioOutput, PositionedSoundsComeFromTheirSideOfTheListener) {
    LoopbackFixture f;
    Engine::GameObject& camera = f.runtime.CreateGameObject("camera");
    camera.AddComponent<Engine::AudioListener>();
    camera.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +X: +Z is to the left
    Engine::AudioSource& source = f.Speaker({0.0f, 0.0f, 5.0f});
    source.SetSpatialBlend(1.0f);
    source.Play();
    const std::vector<float> samples = f.RenderASecond();
    double left = 0.0, right = 0.0;
    // Even positions are the left channel and odd ones the right. The bound keeps i + 1 inside the
    // data.
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        left += std::fabs(samples[i]);
        right += std::fabs(samples[i + 1]);
    }
    EXPECT_GT(left, 2.0 * right);
}

TEST(AudioOutput, AnUnopenableDeviceFallsBackToSilenceWithOneWarning) {
    Engine::Runtime runtime{QuietSettings()};
    // Opened before the system is added, because the warning comes while the device is being
    // opened.
    Engine::LogCapture log(runtime);
    auto& audio = runtime.AddSystem<Engine::AudioSystem>(runtime, Engine::AudioOutput::Device, "no such sound card");
    EXPECT_EQ(audio.Output(), Engine::AudioOutput::Silent);
    // Asserted, since the next check reads element 0.
    ASSERT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Warning)[0].find("\"no such sound card\" could not be opened"),
              std::string::npos);
    // Sound still keeps its time.
    auto& clip = MakeShot(runtime);
    auto& source = runtime.CreateGameObject("speaker").AddComponent<Engine::AudioSource>();
    source.SetClip(&clip);
    source.Play();
    RunFrames(runtime, 6);
    // Six frames of a sixtieth of a second make 0.1 s. The 30 that follow bring it to 0.6 s, past
    // the end of the 0.3 s clip.
    EXPECT_NEAR(source.Time(), 0.1f, 1e-3f);
    RunFrames(runtime, 30);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.TakeLoopbackSamples().empty());
}

}  // namespace
