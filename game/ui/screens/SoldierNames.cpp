/*
 * Looks up a level's name by position, turning levels that count from 1 into indices from 0.
 */
#include "game/ui/screens/SoldierNames.h"

#include "engine/core/Log.h"

namespace SoldierNames {

std::string Of(const std::vector<Tolvane::Core::StringReference>& names, int32_t level, const Engine::Object& context) {
    // With three names level 1 reads index 0; levels 0 and 4 are refused.
    if (level < 1 || static_cast<size_t>(level) > names.size()) {
        Engine::Log::Error(context, "There is no soldier name for level " + std::to_string(level) + ".");
        return {};
    }
    return names[static_cast<size_t>(level - 1)].Value();
}

}  // namespace SoldierNames
