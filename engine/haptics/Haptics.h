#pragma once
// Haptic feedback by preset pattern. Every preset played is written to the log; on the desktop a
// connected game controller rumbles with the preset's strength and length.

#include "engine/core/Runtime.h"

namespace Engine {

enum class HapticPreset { LightImpact, Success, Failure };

const char* ToString(HapticPreset preset);

class Haptics {
public:
    // Plays `preset` now.
    static void Play(Runtime& runtime, HapticPreset preset);
};

}  // namespace Engine
