#pragma once
// Engine-internal: the OpenAL Soft output, on a sound device or on the loopback device that
// renders into memory. Its library types stay in the source file.

#include "engine/audio/AudioOutputDevice.h"

#include <memory>
#include <string>

namespace Engine {

class OpenAlOutput final : public AudioOutputDevice {
public:
    // A sound device by name (empty: the default one); nullptr and `error` when none opens.
    static std::unique_ptr<OpenAlOutput> OpenDevice(const std::string& deviceName, std::string& error);
    // The loopback device at `sampleRate`, stereo float; nullptr and `error` when unavailable.
    static std::unique_ptr<OpenAlOutput> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlOutput() override;

    void Sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener, float listenerVolume,
              float unscaledSeconds) override;
    void Forget(const AudioSource& source) override;
    void SetSuspended(bool suspended) override;
    std::vector<float> TakeRendered() override;

private:
    struct Impl;
    explicit OpenAlOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
