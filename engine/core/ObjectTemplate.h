#pragma once
// An object template (prefab): a function that builds a game object tree. Runtime::Instantiate
// runs it in the current scene; the built objects wake up (Awake, OnEnable) only once the whole
// tree is built, so the builder may wire references between its parts freely.

#include "engine/assets/Asset.h"

#include <functional>

namespace Engine {

class GameObject;

class ObjectTemplate final : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;
    void SetBuilder(Builder value) { builder = std::move(value); }
    const Builder& GetBuilder() const { return builder; }

private:
    Builder builder;
};

}  // namespace Engine
