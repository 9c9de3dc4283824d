/*
 * Computes a source's play position from the clock instead of counting it up each frame. While
 * playing, the position is anchorPosition plus the time since anchorTime, scaled by pitch; in
 * other states it is anchorPosition alone. Whatever changes that formula must therefore call
 * Checkpoint first, to move the anchor to the present. A one-shot that runs out is not noticed by
 * an event: queries test Ended, and Settle turns it into a stopped source when a change comes
 * along.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutputDevice.h"
#include "engine/audio/AudioState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

double AudioSource::Now() const { return GetRuntime().GetTime().UnscaledTime(); }

bool AudioSource::IsAdvancing() const {
    if (state != State::Playing || Ended()) return false;
    return ignoreListenerPause || !GetRuntime().Global<AudioState>().ListenerPaused();
}

double AudioSource::UnwrappedPosition() const {
    if (state != State::Playing) return anchorPosition;
    const bool held = !ignoreListenerPause && GetRuntime().Global<AudioState>().ListenerPaused();
    // With an anchor of 2 s set at time 10 and a pitch of 1.5, the position at time 14 is 2 + 4 *
    // 1.5 = 8 s.
    return held ? anchorPosition : anchorPosition + (Now() - anchorTime) * pitch;
}

bool AudioSource::Ended() const {
    if (!clip) return true;
    const double length = clip->Length();
    if (length <= 0.0) return true;
    return !loop && UnwrappedPosition() >= length;
}

bool AudioSource::IsPlaying() const { return state == State::Playing && !Ended(); }

bool AudioSource::IsPaused() const { return state == State::Paused; }

float AudioSource::Time() const {
    if (state == State::Stopped || Ended()) return 0.0f;
    const double position = UnwrappedPosition();
    // A looping 3 s clip with an unwrapped position of 7.5 s is at 1.5 s.
    return static_cast<float>(loop ? std::fmod(position, static_cast<double>(clip->Length())) : position);
}

void AudioSource::Checkpoint() {
    Settle();
    if (state == State::Stopped) return;
    // Must come before anchorTime moves, because Time() still measures from the old one.
    anchorPosition = Time();
    anchorTime = Now();
}

void AudioSource::Settle() {
    if (state != State::Stopped && Ended()) {
        state = State::Stopped;
        anchorPosition = 0.0;
    }
}

void AudioSource::SetClip(const AudioClip* value) {
    if (value == clip) return;
    Stop();
    clip = value;
}

void AudioSource::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::SetPitch(float value) {
    Checkpoint();
    pitch = std::clamp(value, 0.01f, 4.0f);
}

void AudioSource::SetLoop(bool value) {
    // Wraps the position under the old setting first. Otherwise a 3 s loop at an unwrapped 7.5 s
    // would count as ended as soon as looping is turned off.
    Checkpoint();
    loop = value;
}

void AudioSource::SetSpatialBlend(float value) { spatialBlend = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::SetIgnoreListenerPause(bool value) {
    Checkpoint();
    ignoreListenerPause = value;
}

void AudioSource::SetDistances(float min, float max) {
    minDistance = std::max(min, 0.01f);
    maxDistance = std::max(max, minDistance);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(*this, "Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    state = State::Playing;
    anchorPosition = 0.0;
    anchorTime = Now();
    ++revision;
}

void AudioSource::Pause() {
    Settle();
    if (state != State::Playing) return;
    // Taken while still Playing; once Paused, the position is read from the anchor alone and the
    // time played since would be lost.
    Checkpoint();
    state = State::Paused;
}

void AudioSource::UnPause() {
    if (state != State::Paused) return;
    state = State::Playing;
    // Restarts the clock from now, so the time spent paused does not count as played.
    anchorTime = Now();
}

void AudioSource::Stop() {
    state = State::Stopped;
    anchorPosition = 0.0;
}

void AudioSource::SetTime(float seconds) {
    Settle();
    if (state == State::Stopped) return;
    // The clip is non-null here: without one, Settle has already stopped the source.
    anchorPosition = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->Length()));
    anchorTime = Now();
    ++revision;
}

void AudioSource::Awake() {
    GetRuntime().Global<AudioState>().Register(*this);
    registered = true;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (!registered) return;
    GetRuntime().Global<AudioState>().Unregister(*this);
    registered = false;
}

}  // namespace Engine
