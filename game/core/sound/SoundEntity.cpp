/*
 * Limits blend and volume to the range 0 to 1, so 1.5 becomes 1, and stores the pitch bounds
 * unchanged.
 */
#include "game/core/sound/SoundEntity.h"

#include <algorithm>

namespace Tolvane::Core {

void SoundEntity::SetSpatialBlend(float value) { spatialBlend = std::clamp(value, 0.0f, 1.0f); }

void SoundEntity::SetPitchRange(float minimum, float maximum) {
    pitchRangeMin = minimum;
    pitchRangeMax = maximum;
}

void SoundEntity::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }

}  // namespace Tolvane::Core
