#pragma once
// Plays haptic presets while the player's haptics setting is on.

#include "game/core/data/VariableReference.h"

#include "engine/assets/Asset.h"
#include "engine/haptics/Haptics.h"

class HapticPlayer final : public Engine::Asset {
public:
    // The haptics setting (designer-set).
    Tolvane::Core::BoolReference hapticOn;

    // Plays `preset` when haptics are on; otherwise nothing.
    void PlayHaptic(Engine::HapticPreset preset);
    void PlayLightHaptic();
    void PlaySuccessHaptic();
    void PlayFailHaptic();
};
