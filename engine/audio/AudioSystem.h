#pragma once
// The runtime's sound output, added by the application:
//
//   runtime.AddSystem<Engine::AudioSystem>(runtime, Engine::AudioOutput::Device);   // windowed
//   runtime.AddSystem<Engine::AudioSystem>(runtime, Engine::AudioOutput::Silent);   // headless
//
// Sources keep their own state (AudioSource), so the game behaves the same whichever output is
// used, and also with no AudioSystem at all. Once a frame, after the scene switch, the system
// makes the output follow the sources and the listener.
//
// When the sound device cannot be opened (no sound card, CI) the system writes one warning line
// and goes on silent. The loopback output renders into memory instead of a sound card, one frame's
// worth of real time per frame, for tests and recordings.

#include "engine/core/Runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioOutputDevice;

enum class AudioOutput { Silent, Device, Loopback };

const char* ToString(AudioOutput output);

class AudioSystem final : public RuntimeSystem {
public:
    // Samples per second of the loopback output.
    static constexpr int kLoopbackSampleRate = 44100;

    // Opens `requested`; `deviceName` picks a sound device by name (empty: the system's default).
    AudioSystem(Runtime& runtime, AudioOutput requested = AudioOutput::Silent, const std::string& deviceName = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // What is in use: Silent when the requested output could not be opened.
    AudioOutput Output() const { return output; }

    // The loopback output's samples since the last call: stereo, interleaved, -1 to 1, at
    // kLoopbackSampleRate. Empty for the other outputs. At most the last minute is kept.
    std::vector<float> TakeLoopbackSamples();

    void OnEndOfFrame() override;
    // In the background the output falls silent, every sound held where it is; back, it goes on.
    void OnApplicationBackground(bool inBackground) override;

private:
    Runtime& runtime;
    std::unique_ptr<AudioOutputDevice> device;
    AudioOutput output = AudioOutput::Silent;
};

}  // namespace Engine
