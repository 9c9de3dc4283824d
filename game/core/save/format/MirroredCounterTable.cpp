// The table of the mirrored counters stands with the record format, so that what reads a record
// without the engine (the tools, the fuzz target) chooses the counters as the game does.

#include "game/core/save/MirroredCounters.h"
#include "game/core/save/SettingsKeys.h"

#include <algorithm>

namespace Tolvane::Core {

const std::array<MirroredCounter, 7>& MirroredCounters::All() {
    static const std::array<MirroredCounter, 7> counters{{
        {"FireRateLevel", SettingsKeys::FireRateLevel, &SaveData::FireRateLevel, 1},
        {"Money", SettingsKeys::Money, &SaveData::Money, 1000},
        {"Tools", SettingsKeys::Tools, &SaveData::Tools, 1000},
        {"IncomeLevel", SettingsKeys::IncomeLevel, &SaveData::IncomeLevel, 1},
        {"SoldierBuyingCount", SettingsKeys::SoldierBuyingCount, &SaveData::SoldierBuyingCount, 1},
        {"MergeCount", SettingsKeys::MergeCount, &SaveData::MergeCount, 1},
        {"WaveLevel", SettingsKeys::WaveLevel, &SaveData::WaveLevel, 1},
    }};
    return counters;
}

const MirroredCounter* MirroredCounters::Find(std::string_view field) {
    const auto& counters = All();
    const auto found = std::find_if(counters.begin(), counters.end(),
                                    [field](const MirroredCounter& counter) { return counter.field == field; });
    return found == counters.end() ? nullptr : &*found;
}

}  // namespace Tolvane::Core
