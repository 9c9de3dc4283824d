#include "game/core/pool/ObjectPooler.h"

namespace Tolvane::Core {

namespace {

struct ObjectPoolerState {
    // Assets live as long as the runtime, so plain pointers to them stay valid.
    std::vector<ObjectPool*> pools;
};

}  // namespace

void ObjectPooler::Initialize(Engine::Runtime& runtime) {
    runtime.Global<ObjectPoolerState>().pools = runtime.Assets().FindAll<ObjectPool>();
}

void ObjectPooler::OnNewLevel(Engine::Runtime& runtime) {
    Initialize(runtime);
    for (ObjectPool* pool : Pools(runtime)) pool->OnNewLevel();
}

const std::vector<ObjectPool*>& ObjectPooler::Pools(Engine::Runtime& runtime) {
    return runtime.Global<ObjectPoolerState>().pools;
}

}  // namespace Tolvane::Core
