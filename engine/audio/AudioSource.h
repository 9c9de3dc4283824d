#pragma once
// A sound emitter on a game object: plays one clip at a time, flat or placed in 3D.
//
// The engine itself keeps every source's play position and playing state, on the unscaled clock,
// so that they behave the same with a sound card, with a rendering (loopback) device and with the
// silent device of headless runs; the output only follows them. Consequences:
// - Sound runs in real time: the time scale neither slows nor stops it.
// - A source pauses with Pause(), or while the listener is paused (AudioListener::SetPaused) unless
//   it ignores the listener pause. A listener pause holds the position but leaves IsPlaying true.
// - A clip that does not loop ends after Length() / pitch seconds; the source is then stopped.
// - Disabling the source or deactivating its object stops it.

#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {

class AudioClip;

class AudioSource final : public Component {
public:
    const AudioClip* Clip() const { return clip; }
    // Changing the clip stops the source. The clip must outlive the source (clips are assets).
    void SetClip(const AudioClip* value);

    float Volume() const { return volume; }
    void SetVolume(float value);  // 0 to 1, clamped
    float Pitch() const { return pitch; }
    void SetPitch(float value);  // playback speed factor, clamped to 0.01 to 4
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    // 0 plays flat (no position), 1 fully placed at the object's position, in between a mix.
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value);  // clamped to 0 to 1
    bool IgnoreListenerPause() const { return ignoreListenerPause; }
    void SetIgnoreListenerPause(bool value);
    // A muted source plays on (its position advances) without being heard.
    bool Mute() const { return mute; }
    void SetMute(bool value) { mute = value; }
    // Plays the clip whenever the source is enabled; on by default.
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    // Distances in world units: full volume up to MinDistance, fading with distance beyond it,
    // no quieter after MaxDistance.
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    void SetDistances(float min, float max);

    // Plays the clip from its start (also when already playing). Ignored, with a warning, while
    // the source is not active and enabled, and quietly without a clip.
    void Play();
    // Holds the position; UnPause goes on from there. Both ignored unless playing or paused.
    void Pause();
    void UnPause();
    // Stops and rewinds.
    void Stop();

    // Started and neither stopped, paused nor past the end of a clip that does not loop.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Whether the position is advancing now: playing, and not held by a paused listener.
    bool IsAdvancing() const;
    // Play position in seconds of the clip (0 to Length()); 0 when stopped.
    float Time() const;
    // Moves the position of a playing or paused source (clamped to the clip); ignored when stopped.
    void SetTime(float seconds);
    // Grows with every Play and SetTime, so an output device can tell a jump from smooth play.
    uint32_t Revision() const { return revision; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioState;
    enum class State { Stopped, Playing, Paused };

    double Now() const;
    // The position now, before wrapping or ending.
    double UnwrappedPosition() const;
    bool Ended() const;
    // Stores the position reached so far, so that what changes next applies from now on.
    void Checkpoint();
    // Turns a finished one-shot into a stopped source.
    void Settle();

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool loop = false;
    bool ignoreListenerPause = false;
    bool mute = false;
    bool playOnAwake = true;
    bool registered = false;

    State state = State::Stopped;
    double anchorPosition = 0.0;  // clip seconds at anchorTime
    double anchorTime = 0.0;      // unscaled seconds
    uint32_t revision = 0;
};

}  // namespace Engine
