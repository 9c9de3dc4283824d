/*
 * Fills a clip with 16-bit samples, either handed over directly or decoded from a WAV file.
 * LoadWav walks the file's chunks, takes the layout from the format chunk and stops at the first
 * data chunk, which it passes on through SetSamples. The clip's members change only there, after
 * all checks, so a failed load leaves the old sound in place.
 */
#include "engine/audio/AudioClip.h"

#include "engine/io/PackagedFile.h"

#include <cstring>
#include <span>
#include <stdexcept>

namespace Engine {
namespace {

// Assembled byte by byte because WAV numbers are little-endian and may sit at an unaligned
// address.
uint32_t ReadU32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}
uint16_t ReadU16(const unsigned char* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

bool ValidLayout(int channels, int sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate >= 8000 && sampleRate <= 192000;
}

}  // namespace

void AudioClip::SetSamples(std::vector<int16_t> newSamples, int newChannels, int newSampleRate) {
    if (!ValidLayout(newChannels, newSampleRate))
        throw std::invalid_argument("an audio clip needs 1 or 2 channels and 8000 to 192000 samples per second");
    // Frames() divides by the channel count, so a half-filled stereo frame would be lost from the
    // length.
    if (newSamples.size() % static_cast<size_t>(newChannels) != 0)
        throw std::invalid_argument("an audio clip's samples must fill whole frames");
    samples = std::move(newSamples);
    channels = newChannels;
    sampleRate = newSampleRate;
}

bool AudioClip::LoadWav(const std::filesystem::path& file, std::string& error) {
    const auto fail = [&](const std::string& what) {
        error = file.string() + ": " + what;
        return false;
    };
    std::string readError;
    const auto contents = ReadPackagedFile(file, readError);
    if (!contents) return fail(readError);
    const std::span<const unsigned char> bytes{reinterpret_cast<const unsigned char*>(contents->data()), contents->size()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("is not a RIFF WAVE file");

    bool haveFormat = false;
    int fileChannels = 0, fileRate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const uint32_t size = ReadU32(chunk + 4);
        const size_t body = at + 8;
        // Compared by subtraction: the loop condition guarantees body <= bytes.size(), so this
        // cannot wrap, whatever size the file claims.
        if (size > bytes.size() - body) return fail("is truncated (a chunk runs past the end of the file)");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 16 of the chunk's body.
            if (size < 16) return fail("has a damaged format chunk");
            const uint16_t format = ReadU16(chunk + 8);
            fileChannels = ReadU16(chunk + 10);
            fileRate = static_cast<int>(ReadU32(chunk + 12));
            const uint16_t bits = ReadU16(chunk + 22);
            if (format != 1 || bits != 16) return fail("is not 16-bit PCM (the only sample format the game reads)");
            // Checked before any samples are read: the data branch divides by the channel count,
            // and SetSamples would throw on a bad layout instead of filling the error. A rate too
            // large for an int turns negative and is refused here too.
            if (!ValidLayout(fileChannels, fileRate))
                return fail("has " + std::to_string(fileChannels) + " channels at " + std::to_string(fileRate) +
                            " Hz; clips are mono or stereo at 8000 to 192000 Hz");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("has its samples before its format chunk");
            const size_t frameBytes = 2u * static_cast<size_t>(fileChannels);
            // Rounds down to whole frames: 10 bytes of stereo hold 10 / 4 = 2 frames, so 4 samples
            // are read and the last 2 bytes dropped.
            const size_t count = (size / frameBytes) * static_cast<size_t>(fileChannels);
            std::vector<int16_t> read(count);
            for (size_t i = 0; i < count; ++i) read[i] = static_cast<int16_t>(ReadU16(bytes.data() + body + 2 * i));
            SetSamples(std::move(read), fileChannels, fileRate);
            return true;
        }
        // Unknown chunks are stepped over the same way: a body at 20 with size 5 puts the next
        // chunk at 26.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    return fail(haveFormat ? "has no samples (no data chunk)" : "has no format chunk");
}

}  // namespace Engine
