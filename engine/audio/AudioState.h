#pragma once
// Engine-internal: the audio state of one runtime (kept in Runtime::Global), shared by the sources,
// the listeners and the output device. The game uses AudioSource, AudioListener and AudioSystem.

#include "engine/core/Object.h"

#include <vector>

namespace Engine {

class AudioListener;
class AudioOutputDevice;
class AudioSource;

class AudioState {
public:
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    const std::vector<AudioSource*>& Sources() const { return sources; }

    void PushListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    // The listener enabled last that is still enabled, or nullptr.
    AudioListener* CurrentListener() const;

    bool ListenerPaused() const { return listenerPaused; }
    // Holds or releases every source that does not ignore the listener pause, from now on.
    void SetListenerPaused(bool paused);
    float ListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float volume);

    // The output in use, or nullptr for the silent device; set by the AudioSystem that owns it.
    AudioOutputDevice* Output() const { return output; }
    void SetOutput(AudioOutputDevice* device) { output = device; }

private:
    std::vector<AudioSource*> sources;  // awake sources; each removes itself when destroyed
    std::vector<Ref<AudioListener>> listeners;
    AudioOutputDevice* output = nullptr;
    bool listenerPaused = false;
    float listenerVolume = 1.0f;
};

}  // namespace Engine
