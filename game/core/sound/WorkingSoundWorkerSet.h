#pragma once
// The sound workers busy with a sound.

#include "game/core/data/RuntimeSet.h"

#include "engine/core/Object.h"

namespace Tolvane::Core {

class SoundWorker;

class WorkingSoundWorkerSet final : public RuntimeSet<Engine::Ref<SoundWorker>> {};

}  // namespace Tolvane::Core
