/*
 * Picks a scene's top-level objects out of its flat list by their missing parent, then sorts them
 * by ascending instance id.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects)
        if (!object->GetTransform().Parent()) roots.push_back(object.get());
    std::sort(roots.begin(), roots.end(),
              [](const GameObject* a, const GameObject* b) { return a->InstanceId() < b->InstanceId(); });
    return roots;
}

}  // namespace Engine
