#include "game/core/sound/HapticPlayer.h"

#include "game/core/input/HapticManager.h"

void HapticPlayer::PlayHaptic(Engine::HapticPreset preset) {
    if (hapticOn.Value()) Tolvane::Core::HapticManager::PlayHaptic(GetRuntime(), preset);
}

void HapticPlayer::PlayLightHaptic() { PlayHaptic(Engine::HapticPreset::LightImpact); }

void HapticPlayer::PlaySuccessHaptic() { PlayHaptic(Engine::HapticPreset::Success); }

void HapticPlayer::PlayFailHaptic() { PlayHaptic(Engine::HapticPreset::Failure); }
