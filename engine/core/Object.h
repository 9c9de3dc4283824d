#pragma once
// The base of everything that can be destroyed: game objects, components and data assets.
//
// Rules of the object model:
// - An object is created and destroyed by the runtime (GameObject, Component) or the asset
//   registry (Asset); nobody else deletes one.
// - A `Ref<T>` is a weak reference. It reads as empty once its object has been destroyed, which
//   is exactly what "the object no longer exists" means for the game. Hold anything that dies or
//   returns to a pool through a Ref, never through a raw pointer kept across frames.

#include "engine/core/DynamicCast.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Runtime;

// Shared between an object and its weak references; emptied when the object dies.
struct LifeToken {
    class Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The runtime that made this object; set by the creator before any lifecycle call.
    Runtime& GetRuntime() const { return *runtime; }
    bool HasRuntime() const { return runtime != nullptr; }

    const std::string& Name() const { return name; }
    void SetName(std::string_view newName) {
        name = newName;
        Renamed();
    }

    // A number unique within the process, growing with creation order; used for stable orders.
    uint64_t InstanceId() const { return instanceId; }

    const std::shared_ptr<LifeToken>& Life() const { return life; }

    // Called by the object's creator (runtime, asset registry).
    void BindRuntime(Runtime& owner) { runtime = &owner; }

protected:
    // After every SetName.
    virtual void Renamed() {}

private:
    Runtime* runtime = nullptr;
    std::string name;
    uint64_t instanceId;
    std::shared_ptr<LifeToken> life;
};

// A weak reference to an object (or to an interface of one). Empty after the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // `object` must be an Engine::Object, or an interface implemented by one.
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }

    template <class U>
    Ref(const Ref<U>& other) : life(other.life), pointer(other.pointer) {}

    void Reset(T* object = nullptr) {
        pointer = object;
        life.reset();
        if (!object) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            life = static_cast<const Object*>(object)->Life();
        } else {
            const Object* owner = DynamicCast<const Object>(object);
            if (!owner) throw std::bad_cast{};
            life = owner->Life();
        }
    }

    // The object, or nullptr once it has been destroyed (or if never set).
    T* Get() const { return life && life->object ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }

    // Same object, whether alive or not.
    bool operator==(const Ref& other) const { return pointer == other.pointer; }
    bool operator==(const T* other) const { return pointer == other; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<LifeToken> life;
    T* pointer = nullptr;
};

}  // namespace Engine
