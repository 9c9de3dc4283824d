/*
 * Holds what sources, listeners and the output device of one runtime share. Sources and listeners
 * enter and leave the lists themselves, and a departing source is also reported to the output so
 * its voice is released.
 */
#include "engine/audio/AudioState.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutputDevice.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Engine {

void AudioState::Register(AudioSource& source) {
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void AudioState::Unregister(AudioSource& source) {
    std::erase(sources, &source);
    if (output) output->Forget(source);
}

void AudioState::PushListener(AudioListener& listener) {
    // Removing first keeps each listener in the list once and moves a re-enabled one to the end,
    // where CurrentListener looks first.
    RemoveListener(listener);
    listeners.emplace_back(listener);
}

void AudioState::RemoveListener(AudioListener& listener) {
    // Also clears out references that have become empty.
    std::erase_if(listeners, [&](const Ref<AudioListener>& held) { return !held || held.Get() == &listener; });
}

AudioListener* AudioState::CurrentListener() const {
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

void AudioState::SetListenerPaused(bool paused) {
    if (paused == listenerPaused) return;
    // Every source's position so far was reached under the old rule.
    for (AudioSource* source : sources) source->Checkpoint();
    listenerPaused = paused;
}

void AudioState::SetListenerVolume(float volume) { listenerVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace Engine
