#pragma once
// The bridge to the platform's haptics: plays a preset, unconditionally. The player's setting is
// respected one level up, by the haptic player.

#include "engine/haptics/Haptics.h"

namespace Tolvane::Core {

class HapticManager {
public:
    static void PlayHaptic(Engine::Runtime& runtime, Engine::HapticPreset presetType) {
        Engine::Haptics::Play(runtime, presetType);
    }
};

}  // namespace Tolvane::Core
