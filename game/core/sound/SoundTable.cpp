/*
 * Gathers the sound assets first, because the base Initialize builds the lookup from them.
 */
#include "game/core/sound/SoundTable.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

void SoundTable::Initialize() {
    entities = GetRuntime().Assets().FindAll<SoundEntity>();
    Table<SoundEntity>::Initialize();
}

}  // namespace Tolvane::Core
