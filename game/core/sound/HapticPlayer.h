#pragma once
// Plays haptic presets while the player's haptics setting is on. The setting is the player's:
// while the player is enabled, every change of it is kept in the settings store, from which the
// next boot takes it again.

#include "game/core/data/VariableReference.h"

#include "engine/assets/Asset.h"
#include "engine/haptics/Haptics.h"

class HapticPlayer final : public Engine::Asset {
public:
    // The haptics setting (designer-set).
    Tolvane::Core::BoolReference hapticOn;

    // Sets hapticOn to the player's stored choice: on, unless switched off in an earlier run.
    // Called at every boot.
    void Initialize();
    // Stores every change of hapticOn from now on; stops when disabled.
    void OnEnable() override;
    void OnDisable() override;

    // Plays `preset` when haptics are on; otherwise nothing.
    void PlayHaptic(Engine::HapticPreset preset);
    void PlayLightHaptic();
    void PlaySuccessHaptic();
    void PlayFailHaptic();

private:
    void OnHapticOnChanged(bool previous, bool on);
    // The setting's variable, or null when it is a constant (nothing to store then).
    Tolvane::Core::BoolVariable* Setting() const { return hapticOn.UseConstant ? nullptr : hapticOn.Variable; }
};
