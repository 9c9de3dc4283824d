#pragma once
// A pool of scene objects made from one template (a data asset). Objects wait in a first-in,
// first-out queue; Get hands out the front one (making one when the queue is empty) and an
// object comes back to the back of the queue when it raises its IPooledObject::OnRelease.
//
// - The first Get after a reset makes `startSize` objects, inactive, at the scene's top level,
//   and a container object named "<tag> Pool" in the current scene, under which handed-out
//   objects are placed.
// - There is no upper limit: a request on an empty queue always makes one more object (active).
// - The pool never destroys its objects. They live in the level scene and go with it; a reset
//   (ObjectPooler::OnNewLevel on every level load) starts a new queue, and a callback of an old
//   object that still fires appends it to that new queue.
// - A request that takes an object which no longer exists logs "Empty pool!" (error, the pool
//   as context) and returns nothing.

#include "game/core/pool/IPooledObject.h"

#include "engine/assets/Asset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <deque>
#include <string>

namespace Tolvane::Core {

class ObjectPool : public Engine::Asset {
public:
    // Designer values, set by content before the first request.
    void SetTag(std::string value) { tag = std::move(value); }
    void SetTemplate(const Engine::ObjectTemplate& value) { objectTemplate = value; }
    void SetStartSize(int32_t value) { startSize = value; }

    // Name of the pool; also names its container.
    const std::string& Tag() const { return tag; }

    // Hands out one object at `position` and `rotation` (world) and returns its component of type
    // T; nullptr if it has none, or if the request failed ("Empty pool!").
    template <class T>
    T* Get(glm::vec3 position, glm::quat rotation) {
        Engine::GameObject* object = Spawn(position, rotation);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The same, returning the object itself.
    Engine::GameObject* Spawn(glm::vec3 position, glm::quat rotation);

    // Starts an empty queue and forgets how many objects were made; the objects are not touched.
    void ClearPool();
    // Forgets the container, then ClearPool(): the pool starts afresh in the new level scene.
    void OnNewLevel();

    // Objects made since the last reset.
    int32_t TotalSize() const { return totalSize; }
    // Objects waiting in the queue.
    size_t QueuedCount() const { return pool.size(); }
    // The container of handed-out objects, or nullptr before the first request after a reset.
    Engine::Transform* PoolContainer() const { return poolContainer.Get(); }

protected:
    int32_t totalSize = 0;
    Engine::Ref<Engine::Transform> poolContainer;

private:
    // Makes one object and queues it; false (with an error line) when there is no template.
    bool AddObjectToPool(bool deactivateOnStart);

    std::string tag;
    std::deque<Engine::Ref<Engine::GameObject>> pool;
    Engine::Ref<const Engine::ObjectTemplate> objectTemplate;
    int32_t startSize = 0;
};

}  // namespace Tolvane::Core
