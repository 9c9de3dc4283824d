#include "game/economy/upgrades/CountUpgradeEntity.h"

#include "engine/core/Log.h"

#include <algorithm>

void CountUpgradeEntity::Initialize() {
    const int32_t level = Level();
    if (level <= 0) return;
    if (!targets) {
        // Content has not said what this count places: a wiring fault, and the player's levels
        // are lost on the level.
        Engine::Log::Error(*this, "No targets to activate!");
        return;
    }
    const std::vector<Tolvane::Core::TolvaneBehaviour*> found = targets(GetRuntime());
    const size_t count = std::min(static_cast<size_t>(level), found.size());
    for (size_t i = 0; i < count; ++i) found[i]->Activate();
}

void CountUpgradeEntity::Upgrade() {
    PreparationUpgradeEntity::Upgrade();
    Initialize();
    if (soundManager) soundManager->PlaySound(sound, false);
}
