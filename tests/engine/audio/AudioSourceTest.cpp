/*
 * Checks the timing and state of audio sources, and the reading of WAV files, without an audio
 * system being added. Source tests start a one-second clip, step frames of 0.1 s and compare the
 * position, so each expected time is the number of frames times 0.1 and the pitch. The WAV tests
 * build file images in memory with chosen header fields, write them to a temporary file and load
 * that into a clip. A rejected file must give a readable reason and leave the clip's earlier
 * samples in place.
 */
#include "support/TestRuntime.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TestSupport::QuietSettings;
using TestSupport::RunFrames;

// A clip of `seconds` of a 440 Hz tone at 8 kHz.
Engine::AudioClip& MakeClip(Engine::Runtime& runtime, float seconds, const std::string& path = "Sounds/Tone") {
    auto& clip = runtime.Assets().Create<Engine::AudioClip>(path);
    // Half a second gives 4000 samples, the count that the bad-file test looks for after a failed
    // load.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000.0f));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * 3.14159265 * 440.0 * static_cast<double>(i) / 8000.0));
    clip.SetSamples(std::move(samples), 1, 8000);
    return clip;
}

struct Fixture {
    Engine::Runtime runtime{QuietSettings()};
    Engine::AudioClip& clip = MakeClip(runtime, 1.0f);
    // Built in place because a reference member must be bound at initialisation. It uses both
    // runtime and clip, so it has to be declared after them.
    Engine::AudioSource& source = [&]() -> Engine::AudioSource& {
        auto& made = runtime.CreateGameObject("speaker").AddComponent<Engine::AudioSource>();
        made.SetPlayOnAwake(false);
        made.SetClip(&clip);
        return made;
    }();

    // Frames of 0.1 s, so that positions are easy to read.
    void Run(int frames) { RunFrames(runtime, frames, 0.1f); }
};

TEST(AudioSource, PlaysInRealTimeAndStopsAtTheEndOfItsClip) {
    Fixture f;
    f.runtime.GetTime().SetTimeScale(0.0f);  // a paused game does not slow the sound
    f.source.Play();
    EXPECT_TRUE(f.source.IsPlaying());
    f.Run(4);
    EXPECT_NEAR(f.source.Time(), 0.4f, 1e-4f);
    // Brings the total to ten frames, exactly the clip's length. Reaching the end stops the source
    // and puts its position back to 0.
    f.Run(6);
    EXPECT_FALSE(f.source.IsPlaying());
    EXPECT_EQ(f.source.Time(), 0.0f);
}

TEST(AudioSource, PitchChangesHowFastTheClipIsPlayed) {
    Fixture f;
    f.source.SetPitch(2.0f);
    f.source.Play();
    f.Run(3);
    // Three frames of 0.1 s at double pitch cover 0.6 s of the clip.
    EXPECT_NEAR(f.source.Time(), 0.6f, 1e-4f);
    f.source.SetPitch(0.5f);  // from here on, half speed
    f.Run(2);
    // Two frames at half pitch add 0.1 s. The new pitch applies from the current position on and
    // doesn't rescale what was already played.
    EXPECT_NEAR(f.source.Time(), 0.7f, 1e-4f);
    // Six more frames at half pitch add the missing 0.3 s and reach the end.
    f.Run(6);
    EXPECT_FALSE(f.source.IsPlaying());
}

TEST(AudioSource, ALoopWrapsUntilStopped) {
    Fixture f;
    f.source.SetLoop(true);
    f.source.Play();
    f.Run(25);
    EXPECT_TRUE(f.source.IsPlaying());
    // After 2.5 s the one-second clip has wrapped twice, leaving 0.5 s.
    EXPECT_NEAR(f.source.Time(), 0.5f, 1e-4f);
    f.source.Stop();
    EXPECT_FALSE(f.source.IsPlaying());
    EXPECT_EQ(f.source.Time(), 0.0f);
}

TEST(AudioSource, PauseHoldsThePositionAndUnPauseGoesOn) {
    Fixture f;
    f.source.Play();
    f.Run(3);
    f.source.Pause();
    EXPECT_FALSE(f.source.IsPlaying());
    EXPECT_TRUE(f.source.IsPaused());
    // Two seconds, twice the clip's length, so a source that kept running would have ended.
    f.Run(20);
    EXPECT_NEAR(f.source.Time(), 0.3f, 1e-4f);
    f.source.UnPause();
    f.Run(2);
    EXPECT_TRUE(f.source.IsPlaying());
    EXPECT_NEAR(f.source.Time(), 0.5f, 1e-4f);
}

TEST(AudioSource, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    Fixture f;
    // Shares the clip with the other source, yet each keeps its own position.
    auto& ignoring = f.runtime.CreateGameObject("menu").AddComponent<Engine::AudioSource>();
    ignoring.SetPlayOnAwake(false);
    ignoring.SetClip(&f.clip);
    ignoring.SetIgnoreListenerPause(true);
    f.source.Play();
    ignoring.Play();
    f.Run(2);
    Engine::AudioListener::SetPaused(f.runtime, true);
    f.Run(3);
    EXPECT_TRUE(f.source.IsPlaying());  // held, not paused
    // IsPlaying reports what was asked of the source, while IsAdvancing reports whether its
    // position is moving. The listener's pause changes only the second.
    EXPECT_FALSE(f.source.IsAdvancing());
    EXPECT_NEAR(f.source.Time(), 0.2f, 1e-4f);
    // Two frames before the pause and three during it. The held source stays at 0.2 s and goes on
    // from there after the release.
    EXPECT_NEAR(ignoring.Time(), 0.5f, 1e-4f);
    Engine::AudioListener::SetPaused(f.runtime, false);
    f.Run(1);
    EXPECT_NEAR(f.source.Time(), 0.3f, 1e-4f);
}

TEST(AudioSource, AMutedSourcePlaysOnUnheard) {
    Fixture f;
    f.source.SetMute(true);
    f.source.Play();
    f.Run(5);
    EXPECT_TRUE(f.source.IsPlaying());
    // Muting affects loudness only, so the position runs on as usual.
    EXPECT_NEAR(f.source.Time(), 0.5f, 1e-4f);
}

TEST(AudioSource, PlayRestartsAndDeactivationStops) {
    Fixture f;
    f.source.Play();
    f.Run(5);
    f.source.Play();
    // The position is reset inside Play, before any frame runs.
    EXPECT_EQ(f.source.Time(), 0.0f);
    f.Run(1);
    f.source.GetGameObject().SetActive(false);
    // Deactivation takes effect within the call too. A later Play on the inactive object is
    // refused with a warning and doesn't throw.
    EXPECT_FALSE(f.source.IsPlaying());
    Engine::LogCapture log(f.runtime);
    f.source.Play();
    EXPECT_FALSE(f.source.IsPlaying());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST(AudioSource, PlaysOnAwakeUnlessSwitchedOff) {
    Engine::Runtime runtime{QuietSettings()};
    Engine::AudioClip& clip = MakeClip(runtime, 1.0f);
    Engine::ObjectTemplate& speaker = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Speaker");
    // The clip is set inside the builder, so the source already has it when the instance wakes. It
    // therefore plays as soon as Instantiate returns.
    speaker.SetBuilder([&](Engine::GameObject& root) { root.AddComponent<Engine::AudioSource>().SetClip(&clip); });
    EXPECT_TRUE(runtime.Instantiate(speaker).GetComponent<Engine::AudioSource>()->IsPlaying());
}

// --- WAV files -------------------------------------------------------------------------------

std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<int16_t>& samples,
                bool truncate = false) {
    // Builds a 44-byte header followed by the samples. The header fields are written as given,
    // even when they don't describe the data, which is how the unsupported formats are made.
    std::string bytes;
    // Writes the lowest byte first, as the format requires, whatever the byte order of the
    // machine.
    const auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i)); };
    const auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v); bytes += static_cast<char>(v >> 8); };
    // Counts two bytes a sample regardless of the bits argument, since the samples are always
    // written as 16-bit values.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second: 22050 Hz in 16-bit stereo gives 88200. The block size after it is the
    // bytes of one frame, here 4.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    bytes += "data";
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    // Cuts the end after the sizes were written. With four samples the header promises 8 data
    // bytes and the file holds 5.
    if (truncate) bytes.resize(bytes.size() - 3);
    return bytes;
}

// One file per test and process: ctest runs tests in parallel.
struct WavFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tolvane-audio-test-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the file is read back.
    explicit WavFile(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    ~WavFile() { std::filesystem::remove(path); }
};

TEST(AudioClip, ReadsSixteenBitPcm) {
    Engine::Runtime runtime{QuietSettings()};
    auto& clip = runtime.Assets().Create<Engine::AudioClip>("Sounds/Stereo");
    WavFile file{Wav(1, 2, 22050, 16, {1, -1, 2, -2, 32767, -32768})};
    std::string error;
    ASSERT_TRUE(clip.LoadWav(file.path, error)) << error;
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.SampleRate(), 22050);
    // Six values in two channels are three frames. The values include both 16-bit limits, so a
    // wrong sign or byte order would show.
    EXPECT_EQ(clip.Frames(), 3u);
    EXPECT_EQ(clip.Samples(), (std::vector<int16_t>{1, -1, 2, -2, 32767, -32768}));
}

TEST(AudioClip, ABadFileIsAClearErrorAndKeepsTheClip) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"not a wave", "hello, this is text", "is not a RIFF WAVE file"},
        {"float samples", Wav(3, 1, 8000, 32, {0, 0}), "is not 16-bit PCM"},
        {"eight bits", Wav(1, 1, 8000, 8, {0}), "is not 16-bit PCM"},
        {"six channels", Wav(1, 6, 8000, 16, {0, 0, 0, 0, 0, 0}), "has 6 channels at 8000 Hz"},
        {"truncated", Wav(1, 1, 8000, 16, {1, 2, 3, 4}, true), "is truncated"},
    };
    for (const Case& c : cases) {
        Engine::Runtime runtime{QuietSettings()};
        // Starts with 4000 good frames, so the count checked below shows that the failed load
        // replaced nothing.
        Engine::AudioClip& clip = MakeClip(runtime, 0.5f);
        // Each case uses the same path, because the name depends on process and test only. The
        // destructor removes the file before the next case writes its own.
        WavFile file{c.bytes};
        std::string error;
        EXPECT_FALSE(clip.LoadWav(file.path, error)) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        // The message must name the file as well as the reason.
        EXPECT_NE(error.find(file.path.filename().string()), std::string::npos) << c.name;
        EXPECT_EQ(clip.Frames(), 4000u) << c.name;
    }
    Engine::Runtime runtime{QuietSettings()};
    std::string error;
    EXPECT_FALSE(runtime.Assets().Create<Engine::AudioClip>("Sounds/None").LoadWav("no/such/file.wav", error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

}  // namespace
