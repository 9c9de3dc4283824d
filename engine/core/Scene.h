#pragma once
// A loaded scene: the game objects built by one entry of the scene build list. Loading a scene
// replaces the active one; objects marked to survive scene loads live in the persistent scene.

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // Index in the build list; -1 for the persistent scene.
    int BuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }
    size_t ObjectCount() const { return objects.size(); }
    // Top-level objects in creation order.
    std::vector<GameObject*> RootObjects() const;

private:
    friend class Runtime;
    std::string name;
    int buildIndex;
    bool loaded = false;
    std::vector<std::unique_ptr<GameObject>> objects;  // every object of the scene, any depth
};

// One entry of the build list: a name and the function that builds the scene's objects.
struct SceneDefinition {
    std::string name;
    std::function<void(Runtime&, Scene&)> build;
};

// Progress of an asynchronous scene load; done on a later frame than the request.
struct AsyncOperation {
    int sceneIndex = -1;
    bool isDone = false;
    float progress = 0.0f;
    bool IsDone() const { return isDone; }
};

}  // namespace Engine
