#pragma once
// The keys under which the settings store mirrors the player's counters and keeps the player's
// switches. A player's store holds them from earlier releases, so a released key never changes.

namespace Tolvane::Core::SettingsKeys {

inline constexpr const char* FireRateLevel = "VRK_FireRateLevel";
inline constexpr const char* Money = "VRK_Money";
inline constexpr const char* Tools = "VRK_Tools";
inline constexpr const char* IncomeLevel = "VRK_IncomeLevel";
inline constexpr const char* SoldierBuyingCount = "VRK_SoldierBuyingCount";
inline constexpr const char* MergeCount = "VRK_MergeCount";
inline constexpr const char* WaveLevel = "VRK_WaveLevel";
inline constexpr const char* TotalPlaytime = "total_playtime";
// The settings panel's switches, 1 on and 0 off; a switch never stored counts as on.
inline constexpr const char* SoundOn = "sound_on";
inline constexpr const char* HapticOn = "haptic_on";
// A string: the seal of the save file the mirrored counters were stored with (PairedCounters).
inline constexpr const char* SaveSeal = "save_seal";

}  // namespace Tolvane::Core::SettingsKeys
