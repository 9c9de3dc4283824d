/*
 * Mirrors the engine's sound sources onto OpenAL Soft voices, on a sound device or on a loopback
 * device that renders into memory. The two factories build an Impl with its device and context,
 * and hand back nullptr if a step fails. Sync sends an advancing source to Follow, which sets up
 * and starts its voice, and any other to Hold, which pauses or stops it; Render then produces the
 * loopback's samples. Voices are keyed by source address, so Forget must run before a source is
 * destroyed, while buffers are shared per clip and last as long as the Impl.
 */
#include "engine/audio/OpenAlOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>

namespace Engine {
namespace {

// How much rendered sound the loopback keeps when nobody takes it.
constexpr int kKeptLoopbackSeconds = 60;

// What was last applied to an OpenAL source. Follow compares clip and revision with the
// AudioSource to tell a jump, which needs a seek, from smooth play, which must not be disturbed.
struct Voice {
    ALuint source = 0;
    const AudioClip* clip = nullptr;
    uint32_t revision = 0;
    bool started = false;
};

}  // namespace

struct OpenAlOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 0;
    // Fraction of a sample frame left over by Render, always below 1 between calls.
    double pendingFrames = 0.0;
    std::unordered_map<const AudioSource*, Voice> voices;
    std::unordered_map<const AudioClip*, ALuint> buffers;
    std::vector<float> rendered;
    bool suspended = false;
    std::vector<ALuint> heldBySuspension;  // voices paused by hand where the device cannot pause

    // Also cleans up after a factory that failed halfway, hence the null checks. The context must
    // be current for the deletes and released before it is destroyed, and the device can close
    // only after its context is gone.
    ~Impl() {
        if (context) {
            MakeCurrent();
            for (auto& [source, voice] : voices) {
                alSourceStop(voice.source);
                alDeleteSources(1, &voice.source);
            }
            // Comes after the sources: OpenAL refuses to delete a buffer still attached to one.
            for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Contexts are per process; more than one runtime (tests) may each have one.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    bool CreateContext(const ALCint* attributes, std::string& error) {
        context = alcCreateContext(device, attributes);
        if (!context) {
            error = "the sound device has no usable context";
            return false;
        }
        MakeCurrent();
        // Gain falls as MinDistance / distance and stays level outside the two limits: with a
        // minimum of 1, a sound 4 units away plays at a quarter.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }

    // Uploads a clip on first use and returns the same buffer afterwards, so samples changed later
    // would not be heard.
    ALuint BufferOf(const AudioClip& clip) {
        if (const auto found = buffers.find(&clip); found != buffers.end()) return found->second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.Samples().data(),
                     static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)), clip.SampleRate());
        buffers.emplace(&clip, buffer);
        return buffer;
    }

    // Handles a source that is not advancing. One held by the listener pause still reports
    // IsPlaying, so its voice is paused and keeps its place; a stopped or ended one has its voice
    // stopped.
    void Hold(const AudioSource& source) {
        const auto found = voices.find(&source);
        if (found == voices.end()) return;
        ALint state = AL_STOPPED;
        alGetSourcei(found->second.source, AL_SOURCE_STATE, &state);
        if (source.IsPlaying() || source.IsPaused()) {
            if (state == AL_PLAYING) alSourcePause(found->second.source);
        } else if (state == AL_PLAYING || state == AL_PAUSED) {
            alSourceStop(found->second.source);
        }
    }

    void Follow(const AudioSource& source, const ListenerPose& listener, const glm::quat& toListener) {
        auto found = voices.find(&source);
        if (found == voices.end()) {
            ALuint id = 0;
            // Clears any older error, so that the check below sees only the result of
            // alGenSources.
            alGetError();
            alGenSources(1, &id);
            if (alGetError() != AL_NO_ERROR) return;  // out of voices: this one stays unheard
            found = voices.emplace(&source, Voice{id}).first;
        }
        Voice& voice = found->second;
        const ALuint id = voice.source;
        bool restart = !voice.started || voice.revision != source.Revision();
        if (voice.clip != source.Clip()) {
            // OpenAL rejects a new buffer on a source that is playing or paused.
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, static_cast<ALint>(BufferOf(*source.Clip())));
            voice.clip = source.Clip();
            restart = true;
        }
        alSourcef(id, AL_GAIN, source.Mute() ? 0.0f : source.Volume());
        alSourcef(id, AL_PITCH, source.Pitch());
        alSourcei(id, AL_LOOPING, source.Loop() ? AL_TRUE : AL_FALSE);
        // Everything is placed relative to the listener; a partial blend pulls the sound towards
        // the listener's head, which is where a flat sound sits.
        const glm::vec3 offset =
            toListener * (source.GetTransform().Position() - listener.position) * source.SpatialBlend();
        // The offset is already in the listener's frame, so OpenAL must not apply a listener pose
        // of its own. A sound 10 units straight ahead at a blend of 0.5 has offset z = 5 and is
        // placed at z = -5.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, offset.x, offset.y, -offset.z);  // OpenAL looks along -Z
        alSourcef(id, AL_REFERENCE_DISTANCE, source.MinDistance());
        alSourcef(id, AL_MAX_DISTANCE, source.MaxDistance());
        if (restart) {
            alSourceStop(id);
#ifdef __EMSCRIPTEN__
            // Emscripten's OpenAL cannot seek in a stopped source (it looks past the end of its
            // queue); in a rewound one it can.
            alSourceRewind(id);
#endif
            alSourcef(id, AL_SEC_OFFSET, source.Time());
            alSourcePlay(id);
            voice.revision = source.Revision();
            voice.started = true;
            return;
        }
        // No jump, so only a voice paused by Hold needs to go on. One that reached its end
        // slightly before the engine's clock did is left stopped rather than played again.
        ALint state = AL_STOPPED;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(id);
    }

    void Render(float seconds) {
        if (!loopback || seconds <= 0.0f) return;
        // Carries the fraction over so that the output does not drift from real time: at 44100 Hz,
        // steps of 0.0125 s are 551.25 frames each and render 551, 551, 551, then 552.
        pendingFrames += static_cast<double>(seconds) * sampleRate;
        const auto frames = static_cast<ALCsizei>(pendingFrames);
        pendingFrames -= frames;
        if (frames <= 0) return;
        const size_t at = rendered.size();
        rendered.resize(at + 2 * static_cast<size_t>(frames));
        alcRenderSamplesSOFT(device, rendered.data() + at, frames);
        const size_t kept = 2u * static_cast<size_t>(sampleRate) * kKeptLoopbackSeconds;
        // Drops the oldest samples; at 44100 Hz the limit is 2 * 44100 * 60 = 5292000 floats.
        if (rendered.size() > kept) rendered.erase(rendered.begin(), rendered.end() - static_cast<ptrdiff_t>(kept));
    }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Impl> value) : impl(std::move(value)) {}

// Defaulted here because destroying the unique_ptr needs the complete Impl.
OpenAlOutput::~OpenAlOutput() = default;

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice(const std::string& deviceName, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        error = deviceName.empty() ? "no sound device could be opened"
                                   : "the sound device \"" + deviceName + "\" could not be opened";
        return nullptr;
    }
    // On failure the Impl's destructor closes the device just opened.
    if (!impl->CreateContext(nullptr, error)) return nullptr;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!impl->device || !alcIsRenderFormatSupportedSOFT(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot render stereo floats at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    impl->loopback = true;
    impl->sampleRate = sampleRate;
    // Key and value pairs ended by 0; they must name the same format that was checked above, since
    // Render passes a float buffer with two samples per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    if (!impl->CreateContext(attributes, error)) return nullptr;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

void OpenAlOutput::Sync(const std::vector<AudioSource*>& sources, const ListenerPose& listener, float listenerVolume,
                        float unscaledSeconds) {
    impl->MakeCurrent();
    alListenerf(AL_GAIN, listenerVolume);
    const glm::quat toListener = glm::inverse(listener.rotation);
    for (const AudioSource* source : sources) {
        if (source->IsAdvancing())
            impl->Follow(*source, listener, toListener);
        else
            impl->Hold(*source);
    }
    impl->Render(unscaledSeconds);
}

void OpenAlOutput::Forget(const AudioSource& source) {
    const auto found = impl->voices.find(&source);
    if (found == impl->voices.end()) return;
    impl->MakeCurrent();
    alSourceStop(found->second.source);
    // A deleted id left in this list would be played on resume.
    std::erase(impl->heldBySuspension, found->second.source);
    alDeleteSources(1, &found->second.source);
    impl->voices.erase(found);
}

void OpenAlOutput::SetSuspended(bool suspended) {
    // A repeated call must change nothing, or the bookkeeping below would no longer match the
    // first one.
    if (impl->suspended == suspended) return;
    impl->suspended = suspended;
    impl->MakeCurrent();
    if (alcIsExtensionPresent(impl->device, "ALC_SOFT_pause_device")) {
        if (suspended) alcDevicePauseSOFT(impl->device);
        else alcDeviceResumeSOFT(impl->device);
        return;
    }
    if (suspended) {
        for (const auto& [source, voice] : impl->voices) {
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            // Voices already paused by Hold are not recorded, so returning does not start them.
            if (state != AL_PLAYING) continue;
            alSourcePause(voice.source);
            impl->heldBySuspension.push_back(voice.source);
        }
        return;
    }
    for (const ALuint id : impl->heldBySuspension) alSourcePlay(id);
    impl->heldBySuspension.clear();
}

std::vector<float> OpenAlOutput::TakeRendered() { return std::exchange(impl->rendered, {}); }

}  // namespace Engine
