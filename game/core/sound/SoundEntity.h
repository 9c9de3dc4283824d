#pragma once
// A designer-made description of one sound: its clip and how to play it. Content fills the values
// before the asset is enabled; the game only reads them.

#include "game/core/data/Table.h"

#include "engine/audio/AudioClip.h"

namespace Tolvane::Core {

class SoundEntity final : public TableEntity {
public:
    const Engine::AudioClip* Clip() const { return clip; }
    // Plays in a loop until stopped.
    bool Loop() const { return loop; }
    // 0 plays flat, 1 fully placed at the position it is played at.
    float SpatialBlend() const { return spatialBlend; }
    // Each play draws its pitch factor uniformly from this range, both ends included.
    float PitchRangeMin() const { return pitchRangeMin; }
    float PitchRangeMax() const { return pitchRangeMax; }
    float Volume() const { return volume; }

    void SetClip(const Engine::AudioClip* value) { clip = value; }
    void SetLoop(bool value) { loop = value; }
    void SetSpatialBlend(float value);             // clamped to 0 to 1
    void SetPitchRange(float minimum, float maximum);  // kept as given
    void SetVolume(float value);                   // clamped to 0 to 1

private:
    const Engine::AudioClip* clip = nullptr;
    bool loop = false;
    float spatialBlend = 1.0f;
    float pitchRangeMin = 1.0f;
    float pitchRangeMax = 1.0f;
    float volume = 1.0f;
};

}  // namespace Tolvane::Core
