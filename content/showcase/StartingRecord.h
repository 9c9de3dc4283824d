#pragma once
// Starts a game from a chosen save record, as if the player had played up to it: the record is
// written as the save file of the runtime's data folder and the settings store is made to say what
// the record says (the store's mirrored values win over the file when the game loads). Call it
// before the game is set up (SetUpGame), on a runtime with a data folder.

#include "game/core/save/SaveData.h"

#include "engine/core/Runtime.h"

#include <string>

namespace Content {

// False, with `error`, when the save file cannot be written.
bool StartFromRecord(Engine::Runtime& runtime, const SaveData& record, std::string& error);

}  // namespace Content
