/*
 * Corrects a loaded record in place and reports what it changed. Apply walks the SaveDataFields
 * table, clamping each 32-bit integer member to the range RangeOf picks by field name, then
 * handles the soldier table, its length before its counts. The notes come back in that order, and
 * an empty list means nothing was altered.
 */
#include "game/core/save/format/SaveDataLimits.h"

#include "game/core/save/SaveDataFields.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Tolvane::Core {
namespace {

struct Range {
    int32_t low;
    int32_t high;
};

// A field whose name matches no case here, such as one newly added to the table, gets 0 to
// HighestLevel.
Range RangeOf(std::string_view field, const SaveDataLimits& limits) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    if (field == "Money" || field == "Tools") return {0, most};
    // The inner max keeps low from exceeding high, which std::clamp requires: a lastWaveLevel of 0
    // gives 1 to 1.
    if (field == "WaveLevel") return {1, std::max(limits.lastWaveLevel, 1)};
    if (field == "Level") return {1, SaveDataLimits::HighestLevel};
    if (field == "SoldierBuyingLevel") return {0, static_cast<int32_t>(SaveDataLimits::SoldierLevels) - 1};
    return {0, SaveDataLimits::HighestLevel};
}

std::string Changed(std::string_view what, int64_t was, int64_t now, Range range) {
    return "The save's " + std::string(what) + " is " + std::to_string(was) + ", outside " +
           std::to_string(range.low) + " to " + std::to_string(range.high) + "; it is taken as " + std::to_string(now);
}

}  // namespace

std::vector<std::string> SaveDataLimits::Apply(SaveData& record) const {
    std::vector<std::string> notes;
    for (const SaveDataField& field : SaveDataFields) {
        if (const auto* member = std::get_if<SaveDataField::Int32Member>(&field.Member)) {
            const Range range = RangeOf(field.Name, *this);
            // The first star yields the pointer to member held in the variant; `.*` then applies
            // it to this record.
            int32_t& value = record.**member;
            const int32_t clamped = std::clamp(value, range.low, range.high);
            if (clamped != value) notes.push_back(Changed(field.Name, value, clamped, range));
            value = clamped;
        }
    }
    if (auto& table = record.SoldierTable) {
        // Cutting first means dropped entries get no notes of their own: 70 levels give one note
        // here and leave indices 0 to 63.
        if (table->size() > SoldierLevels) {
            notes.push_back("The save's SoldierTable lists " + std::to_string(table->size()) +
                            " soldier levels, more than " + std::to_string(SoldierLevels) + "; the rest are left out");
            table->resize(SoldierLevels);
        }
        const Range range{0, SoldiersPerLevel};
        for (size_t level = 0; level < table->size(); ++level) {
            int32_t& count = (*table)[level];
            const int32_t clamped = std::clamp(count, range.low, range.high);
            if (clamped != count)
                notes.push_back(Changed("SoldierTable[" + std::to_string(level) + "]", count, clamped, range));
            count = clamped;
        }
    }
    return notes;
}

}  // namespace Tolvane::Core
