#pragma once
// The range each value of the record may hold when it comes from a file. A save file or a
// settings store can be edited, damaged or hostile, and the game computes waves, prices, fire
// periods and soldiers from these numbers: a value far outside what play can reach hangs a frame,
// floods the log or overflows. Play from a fresh record never leaves these ranges; the upper
// bounds of levels and counts lie far beyond any campaign.

#include "game/core/save/SaveData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane::Core {

struct SaveDataLimits {
    // Levels and counts of upgrades, mines and turrets.
    static constexpr int32_t HighestLevel = 1'000'000;
    // Soldier levels a table may list, and soldiers it may count at one level.
    static constexpr size_t SoldierLevels = 64;
    static constexpr int32_t SoldiersPerLevel = 10'000;

    // The campaign's last wave (four a day). Without a campaign, no more than any could hold.
    int32_t lastWaveLevel = 4 * 100'000;

    // Brings every value of `record` into its range: a number outside is clamped to the nearest
    // end, a soldier table cut to SoldierLevels. Returns one line for each value changed, naming it,
    // what it was and what it became.
    std::vector<std::string> Apply(SaveData& record) const;
};

}  // namespace Tolvane::Core
