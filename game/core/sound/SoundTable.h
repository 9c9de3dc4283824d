#pragma once
// Every sound of the game by tag. It fills itself: no designer list to keep up to date.

#include "game/core/data/Table.h"
#include "game/core/sound/SoundEntity.h"

namespace Tolvane::Core {

class SoundTable final : public Table<SoundEntity> {
public:
    // Takes every SoundEntity asset of the runtime, in creation order, then builds the lookup
    // (a missing or repeated tag throws std::invalid_argument, as in every table).
    void Initialize() override;
};

}  // namespace Tolvane::Core
