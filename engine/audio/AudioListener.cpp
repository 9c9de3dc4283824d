/*
 * Passes the listener's calls on to the runtime's shared AudioState, so pause and volume outlast
 * any single listener. Enabling and disabling add and remove the component there, which decides
 * whose transform the sounds are heard from.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioState.h"
#include "engine/core/Runtime.h"

namespace Engine {

bool AudioListener::Paused(Runtime& runtime) { return runtime.Global<AudioState>().ListenerPaused(); }

void AudioListener::SetPaused(Runtime& runtime, bool paused) { runtime.Global<AudioState>().SetListenerPaused(paused); }

float AudioListener::Volume(Runtime& runtime) { return runtime.Global<AudioState>().ListenerVolume(); }

void AudioListener::SetVolume(Runtime& runtime, float volume) {
    runtime.Global<AudioState>().SetListenerVolume(volume);
}

void AudioListener::OnEnable() { GetRuntime().Global<AudioState>().PushListener(*this); }

void AudioListener::OnDisable() { GetRuntime().Global<AudioState>().RemoveListener(*this); }

}  // namespace Engine
