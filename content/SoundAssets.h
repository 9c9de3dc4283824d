#pragma once
// The sounds of the game, from assets/sounds/sounds.json, the sound manager with its workers, the
// player's sound and haptics switches, and the click that every button of the game makes.

#include "content/DesignerData.h"

#include "game/core/boot/GameStateVariable.h"
#include "game/core/data/Variable.h"
#include "game/core/sound/HapticPlayer.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundTable.h"

#include "engine/core/Runtime.h"

#include <string>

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

// The sound whose tag the `key` of `file` names. A tag that sounds/sounds.json does not have is
// a DesignerDataError naming the file and the key. Call it once CreateSoundAssets has run.
const Tolvane::Core::SoundEntity& SoundNamed(Engine::Runtime& runtime, const DesignerData& designer,
                                             const std::string& file, const std::string& key);

}  // namespace Content
