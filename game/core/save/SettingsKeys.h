#pragma once
// The keys under which the settings store mirrors the player's counters. They are shared with
// earlier releases of the game, so they never change.

namespace Tolvane::Core::SettingsKeys {

inline constexpr const char* FireRateLevel = "VRK_FireRateLevel";
inline constexpr const char* Money = "VRK_Money";
inline constexpr const char* Tools = "VRK_Tools";
inline constexpr const char* IncomeLevel = "VRK_IncomeLevel";
inline constexpr const char* SoldierBuyingCount = "VRK_SoldierBuyingCount";
inline constexpr const char* MergeCount = "VRK_MergeCount";
inline constexpr const char* WaveLevel = "VRK_WaveLevel";
inline constexpr const char* TotalPlaytime = "total_playtime";

}  // namespace Tolvane::Core::SettingsKeys
