#pragma once
// A sound's samples: signed 16-bit PCM, mono or stereo, at any sample rate.
//
// Clips are data assets, made once by the content (from a WAV file or from samples synthesised in
// code) and never changed once they have been played. Only mono clips are placed in 3D; stereo
// clips always play flat.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class AudioClip final : public Asset {
public:
    // Replaces the samples: `channels` is 1 or 2 (interleaved), `sampleRate` in Hz (8000 to
    // 192000). Anything else, or a sample count that does not fill whole frames, throws
    // std::invalid_argument (a programming error).
    void SetSamples(std::vector<int16_t> samples, int channels, int sampleRate);

    // Reads a RIFF WAVE file of 16-bit PCM, mono or stereo, through the packaged-data file layer
    // (PackagedFile.h: from the application package on a phone). On failure returns false, fills
    // `error` with what is wrong with which file, and leaves the clip as it was.
    bool LoadWav(const std::filesystem::path& file, std::string& error);

    const std::vector<int16_t>& Samples() const { return samples; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    // Sample frames (one sample per channel each).
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    // Seconds of sound at a pitch of 1.
    float Length() const { return static_cast<float>(static_cast<double>(Frames()) / sampleRate); }

private:
    std::vector<int16_t> samples;
    int channels = 1;
    int sampleRate = 44100;
};

}  // namespace Engine
