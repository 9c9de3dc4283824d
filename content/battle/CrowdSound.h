#pragma once
// The zombies' crowd of a level scene: heard while a wave is fought, from its start until it is
// cleared or the lose screen comes (and again once a revive has the wave go on), held while the
// game is paused. It follows the wave state and the game state, whoever changes them.
//
//     Content::AddCrowdSound(runtime, assets);   // in the level scene's builder

#include "content/GameAssets.h"

#include "game/core/sound/CrowdSoundListener.h"

#include "engine/core/Runtime.h"

namespace Content {

CrowdSoundListener& AddCrowdSound(Engine::Runtime& runtime, const GameAssets& assets);

}  // namespace Content
