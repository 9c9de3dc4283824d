#pragma once
// Engine-internal: where the sources are heard. The engine keeps the sources' state itself
// (AudioSource); a device only makes its voices follow that state once a frame. Without one the
// game is silent and nothing else changes.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class AudioSource;

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class AudioOutputDevice {
public:
    virtual ~AudioOutputDevice() = default;
    // Brings the voices in line with `sources`, then lets `unscaledSeconds` of sound pass where
    // the device keeps its own clock (the loopback device renders that much).
    virtual void Sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener, float listenerVolume,
                      float unscaledSeconds) = 0;
    // The source is going away; its voice is released.
    virtual void Forget(const AudioSource& source) = 0;
    // The application went to the background (true) or came back (false). A device that mixes on
    // its own clock must fall silent while away, every voice held where it is, and go on from
    // there on return: no Sync comes in between.
    virtual void SetSuspended(bool /*suspended*/) {}
    // Rendered samples since the last call (loopback only): stereo, interleaved, -1 to 1.
    virtual std::vector<float> TakeRendered() { return {}; }
};

}  // namespace Engine
