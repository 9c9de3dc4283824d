#pragma once
// Haptic feedback by preset pattern. Every preset played is written to the log; a connected game
// controller rumbles with the preset's strength and length, and on a phone the phone vibrates
// (PhoneVibrator).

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
