#pragma once
// The display name of a soldier level for the new-soldier screens.

#include "game/core/data/VariableReference.h"

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SoldierNames {

// The name of `level` (from 1) in `names` (index = level - 1). A level without a name gives an
// empty name and an error line with `context`, so the screen still opens.
std::string Of(const std::vector<Tolvane::Core::StringReference>& names, int32_t level, const Engine::Object& context);

}  // namespace SoldierNames
