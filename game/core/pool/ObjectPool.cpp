/*
 * Fills a queue from the template on demand and hands out the front object, placed under the
 * container before it is told that it has spawned. Objects rejoin the queue through the OnRelease
 * handler attached when they are made, so one without an IPooledObject does not come back once
 * handed out.
 */
#include "game/core/pool/ObjectPool.h"

#include "engine/core/Log.h"

namespace Tolvane::Core {

Engine::GameObject* ObjectPool::Spawn(glm::vec3 position, glm::quat rotation) {
    // With startSize 3 the first call after a reset makes three objects. Later calls skip the
    // loop, because handing an object out does not lower totalSize.
    while (totalSize < startSize)
        if (!AddObjectToPool(true)) return nullptr;
    if (pool.empty() && !AddObjectToPool(false)) return nullptr;

    Engine::Runtime& runtime = GetRuntime();
    if (!poolContainer) poolContainer = runtime.CreateGameObject(tag + " Pool").GetTransform();

    const Engine::Ref<Engine::GameObject> next = pool.front();
    // Popped before OnObjectSpawn runs, since that call may already raise OnRelease and append the
    // object at the back, as PooledEffect does.
    pool.pop_front();
    Engine::GameObject* object = next.Get();
    if (!object) {
        Engine::Log::Error(*this, "Empty pool!");
        return nullptr;
    }

    Engine::Transform& transform = object->GetTransform();
    transform.SetParent(poolContainer.Get());
    transform.SetPositionAndRotation(position, rotation);
    if (auto* pooled = object->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
    return object;
}

bool ObjectPool::AddObjectToPool(bool deactivateOnStart) {
    const Engine::ObjectTemplate* source = objectTemplate.Get();
    if (!source) {
        Engine::Log::Error(*this, "ObjectPool has no template: " + tag);
        return false;
    }
    Engine::GameObject& object = GetRuntime().Instantiate(*source);
    if (auto* pooled = object.GetComponent<IPooledObject>()) {
        // Persistent, so that a released object clearing its run-time handlers stays in the pool;
        // bound to this pool, and appending to whatever queue the pool holds at release time.
        const Engine::Ref<Engine::GameObject> released = object;
        pooled->OnRelease.AddPersistent(*this, 0, [this, released] { pool.push_back(released); });
    }
    pool.push_back(object);
    totalSize += 1;
    object.SetActive(!deactivateOnStart);
    return true;
}

void ObjectPool::ClearPool() {
    pool = {};
    totalSize = 0;
}

void ObjectPool::OnNewLevel() {
    poolContainer = nullptr;
    ClearPool();
}

}  // namespace Tolvane::Core
