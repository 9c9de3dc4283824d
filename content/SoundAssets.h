#pragma once
// The sounds of the game, from assets/sounds/sounds.json, and the sound manager with its workers.

#include "content/DesignerData.h"

#include "game/core/boot/GameStateVariable.h"
#include "game/core/data/Variable.h"
#include "game/core/sound/HapticPlayer.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundTable.h"

#include "engine/core/Runtime.h"

namespace Content {

struct SoundAssets {
    Tolvane::Core::BoolVariable& soundOn;
    Tolvane::Core::BoolVariable& hapticOn;
    Tolvane::Core::SoundTable& soundTable;
    Tolvane::Core::SoundManager& soundManager;
    HapticPlayer& hapticPlayer;
};

// Creates the sound assets; every clip is read now, so a missing or damaged file is a clear error.
SoundAssets CreateSoundAssets(Engine::Runtime& runtime, const DesignerData& designer,
                              Tolvane::Core::GameStateVariable& gameState);

}  // namespace Content
