#pragma once
// The idle sound workers, in the order they became idle.

#include "game/core/data/RuntimeSet.h"

#include "engine/core/Object.h"

namespace Tolvane::Core {

class SoundWorker;

class AvailableSoundWorkerSet final : public RuntimeSet<Engine::Ref<SoundWorker>> {};

}  // namespace Tolvane::Core
