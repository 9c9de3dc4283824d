/*
 * Connects the shared audio state to an output device once per frame. The constructor opens the
 * requested device and publishes it in AudioState; if that fails, the system stays Silent and the
 * other methods do nothing or return no samples. At the end of each frame it hands the device the
 * sources, the listener's pose and the elapsed unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutputDevice.h"
#include "engine/audio/AudioState.h"
#include "engine/audio/OpenAlOutput.h"

namespace Engine {

const char* ToString(AudioOutput output) {
    switch (output) {
        case AudioOutput::Silent: return "Silent";
        case AudioOutput::Device: return "Device";
        case AudioOutput::Loopback: return "Loopback";
    }
    return "?";
}

AudioSystem::AudioSystem(Runtime& owner, AudioOutput requested, const std::string& deviceName) : runtime(owner) {
    if (requested == AudioOutput::Silent) return;
    std::string error;
    device = requested == AudioOutput::Loopback ? OpenAlOutput::OpenLoopback(kLoopbackSampleRate, error)
                                                : OpenAlOutput::OpenDevice(deviceName, error);
    if (!device) {
        runtime.GetLogger().Write(LogLevel::Warning, nullptr, "No sound: " + error + "; playing silently");
        return;
    }
    output = requested;
    runtime.Global<AudioState>().SetOutput(device.get());
}

AudioSystem::~AudioSystem() {
    // The members are destroyed after this body, so the pointer is withdrawn while the device
    // still exists; sources unregistered later then skip Forget. A silent system published nothing
    // and leaves the state alone.
    if (device) runtime.Global<AudioState>().SetOutput(nullptr);
}

std::vector<float> AudioSystem::TakeLoopbackSamples() { return device ? device->TakeRendered() : std::vector<float>{}; }

void AudioSystem::OnApplicationBackground(bool inBackground) {
    if (device) device->SetSuspended(inBackground);
}

void AudioSystem::OnEndOfFrame() {
    if (!device) return;
    const AudioState& state = runtime.Global<AudioState>();
    // Stays at the origin without rotation when no listener is enabled.
    ListenerPose pose;
    if (const AudioListener* listener = state.CurrentListener()) {
        pose.position = listener->GetTransform().Position();
        pose.rotation = listener->GetTransform().Rotation();
    }
    device->Sync(state.Sources(), pose, state.ListenerVolume(), runtime.GetTime().UnscaledDeltaTime());
}

}  // namespace Engine
