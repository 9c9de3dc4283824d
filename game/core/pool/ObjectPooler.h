#pragma once
// Knows every object pool of the process and resets them all when a level scene has loaded,
// because pooled objects live in the level scene and go with it.

#include "game/core/pool/ObjectPool.h"

#include "engine/core/Runtime.h"

#include <vector>

namespace Tolvane::Core {

class ObjectPooler {
public:
    ObjectPooler() = delete;

    // Collects every ObjectPool asset loaded now. Called once at boot.
    static void Initialize(Engine::Runtime& runtime);
    // Collects the pools again (so pools loaded since boot take part), then gives each a fresh
    // start: no container, empty queue, nothing made. Called on every level load, before anything
    // in the new scene asks for objects.
    static void OnNewLevel(Engine::Runtime& runtime);
    // The pools found by the last Initialize.
    static const std::vector<ObjectPool*>& Pools(Engine::Runtime& runtime);
};

}  // namespace Tolvane::Core
