#pragma once
// A scene object: a Transform, a layer (0-31), an active flag and an ordered list of components.
// `ActiveInHierarchy` is true when the object and all its parents are active. Game objects are
// made by the Runtime (CreateGameObject, Instantiate) and destroyed by Runtime::Destroy at the end
// of the frame.

#include "engine/core/Component.h"
#include "engine/core/DynamicCast.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Scene;
class Transform;

class GameObject final : public Object {
public:
    GameObject();
    ~GameObject() override;

    Transform& GetTransform() const { return *transform; }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable of the components of this object and its
    // active children; deactivating runs OnDisable and stops their routines.
    void SetActive(bool active);

    int Layer() const { return layer; }
    void SetLayer(int value);  // 0-31

    // True from Runtime::Destroy until the object is gone at the end of the frame.
    bool IsBeingDestroyed() const { return destroying; }

    // Adds a component of type T (default-constructed). On an active object outside of a
    // template's construction it is awake and enabled when this returns.
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component of type T (or implementing interface T), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components)
            if (auto* match = DynamicCast<T>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& result) const {
        for (const auto& component : components)
            if (auto* match = DynamicCast<T>(component.get())) result.push_back(match);
    }
    // Searches this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& result, bool includeInactive = false) const;
    // Searches this object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

protected:
    // Searches by name (Transform::Find) may now find another object.
    void Renamed() override;

private:
    friend class Runtime;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);

    Transform* transform = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    size_t sceneSlot = 0;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool constructing = false;
    bool destroying = false;
};

inline bool Component::IsActiveAndEnabled() const { return enabled && gameObject->ActiveInHierarchy(); }

}  // namespace Engine

// Transform.h holds the template searches that need both classes complete.
#include "engine/core/Transform.h"
