/*
 * Links a haptics setting to the settings store and lets presets through only while it is on.
 * Initialize copies the stored choice into the variable, and the handler added in OnEnable writes
 * later changes back. The named haptic methods go through PlayHaptic, which reads the setting anew
 * at each call.
 */
#include "game/core/sound/HapticPlayer.h"

#include "game/core/input/HapticManager.h"
#include "game/core/save/SettingsKeys.h"
#include "game/core/save/StoredSwitch.h"

#include "engine/core/Runtime.h"

namespace Keys = Tolvane::Core::SettingsKeys;
namespace Stored = Tolvane::Core::StoredSwitch;

void HapticPlayer::Initialize() {
    // A constant setting has no variable, so the stored choice is not applied to it.
    if (Tolvane::Core::BoolVariable* setting = Setting()) setting->SetValue(Stored::Read(GetRuntime().Settings(), Keys::HapticOn));
}

void HapticPlayer::OnEnable() {
    if (Tolvane::Core::BoolVariable* setting = Setting()) setting->OnValueChanged.Add(*this, &HapticPlayer::OnHapticOnChanged);
}

void HapticPlayer::OnDisable() {
    if (Tolvane::Core::BoolVariable* setting = Setting())
        setting->OnValueChanged.Remove(*this, &HapticPlayer::OnHapticOnChanged);
}

void HapticPlayer::OnHapticOnChanged(bool, bool on) { Stored::Write(GetRuntime().Settings(), Keys::HapticOn, on); }

void HapticPlayer::PlayHaptic(Engine::HapticPreset preset) {
    if (hapticOn.Value()) Tolvane::Core::HapticManager::PlayHaptic(GetRuntime(), preset);
}

void HapticPlayer::PlayLightHaptic() { PlayHaptic(Engine::HapticPreset::LightImpact); }

void HapticPlayer::PlaySuccessHaptic() { PlayHaptic(Engine::HapticPreset::Success); }

void HapticPlayer::PlayFailHaptic() { PlayHaptic(Engine::HapticPreset::Failure); }
